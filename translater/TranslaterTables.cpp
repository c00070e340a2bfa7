// Declarations of the tool's exchange tables.  Each must match the exchange format's record
// image (sizes and offsets), its keys and its field rules; the rules' field numbers count the
// memos after a table's first field, as the learner's tables do.
#include "TranslaterTables.h"

namespace lexo::translater {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

namespace {

// Keys built here share three settings: case is ignored, optional is on and primary is off. A
// table that wants a primary key sets that flag afterwards in its own key list.
KeyDecl key(const char* name, std::vector<tables::KeyComponent> components, bool unique, bool autoNumber = false) {
  return KeyDecl{.name = QString::fromLatin1(name), .components = std::move(components), .unique = unique,
                 .nocase = true, .optional = true, .primary = false, .autoNumber = autoNumber};
}

// The lower limit is fixed at 1, so a number of 0 lies outside the range. The upper limit is a
// double for the rule but is cut to a whole number for the text: 9999 gives "1 .. 9999".
RuleDecl range(int fieldNumber, const char* field, const char* fieldText, double high) {
  return RuleDecl{.fieldNumber = fieldNumber, .field = QString::fromLatin1(field), .kind = RuleKind::Range, .low = 1,
                  .high = high, .fieldText = QString::fromUtf8(fieldText),
                  .ruleText = QStringLiteral("1 .. %1").arg(int(high))};
}

RuleDecl imageDisplay(int fieldNumber, const char* field) {
  // Each accepted letter stands between ] and [, and the names in the rule text follow the same
  // order: R for Rectangular, S for Sideways. Blank has no entry; TranslationPreview::showRecord
  // takes a blank as S.
  return RuleDecl{.fieldNumber = fieldNumber, .field = QString::fromLatin1(field), .kind = RuleKind::List,
                  .list = QStringLiteral("]R[]S["), .fieldText = QString::fromLatin1(field),
                  .ruleText = QStringLiteral("'Rectangular','Sideways'")};
}

// The last argument names a program-wide value, not a file. Fields, keys and rules are still empty
// on return and are filled in by the caller.
TableDecl base(const char* label, int version, const char* fileNameGlobal) {
  TableDecl t;
  t.label = QString::fromLatin1(label);
  t.version = version;
  t.fileNameGlobal = QString::fromLatin1(fileNameGlobal);
  return t;
}

}  // namespace

const TableDecl& TranslateHeaderTable() {
  // Built once, on the first call, and then shared: the lambda's result initialises a
  // function-local static, so later calls return the same object. finish comes after the fields,
  // keys, initial values and rules, so any new setting belongs above it.
  static const TableDecl decl = [] {
    TableDecl t = base("TranslateHeader", 4, "GLO:F_TransData");
    t.fields = LEXO_FIELDS_OF(LEXO_TRANSLATEHEADER_LAYOUT);
    t.keys = {key("TRA:Sortkey", {{"TRA:CombiName"}}, false), key("TRA:Num", {{"TRA:Number"}}, false)};
    t.initialValues = {{"TRA:ImageDisplay", QStringLiteral("S")}, {"TRA:UseImageStoryBook", 0}, {"TRA:UseImageDialogue", 0}};
    t.rules = {range(1, "TRA:Number", "Number of the Sub-Theme", 9999), imageDisplay(16, "TRA:ImageDisplay")};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& DialoguesXTable() {
  static const TableDecl decl = [] {
    TableDecl t = base("DialoguesX", 1, "GLO:F_Dialoguesx");
    t.fields = LEXO_FIELDS_OF(LEXO_DIALOGUESX_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_DIALOGUESX_LAYOUT);
    t.keys = {key("DIAX:NO", {{"DIAX:Number"}}, true, true)};
    // The flag is put on by position, so a key inserted ahead of this one would become the primary
    // key instead.
    t.keys[0].primary = true;
    t.initialValues = {{"DIAX:TeacherOn", 0}, {"DIAX:ShowPerson", QStringLiteral("B")}};
    // Seven memos are placed after Number, which shifts the numbers used in the rules: Number is
    // 1, the memos 2 to 8, Person1 9, and so on to ShowPerson 17 and ImageDisplay 18.
    t.memoPlaces = {{"DIAX:Number", 7}};
    t.rules = {
        range(1, "DIAX:Number", "DIAX:Number", 250),
        RuleDecl{.fieldNumber = 17, .field = "DIAX:ShowPerson", .kind = RuleKind::List, .list = "]B[]F[]S[",
                 .fieldText = "DIAX:ShowPerson", .ruleText = "'Both','First','Second'"},
        imageDisplay(18, "DIAX:ImageDisplay"),
    };
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& StoryBookXTable() {
  static const TableDecl decl = [] {
    TableDecl t = base("StoryBookX", 2, "GLO:F_StorybookX");
    t.fields = LEXO_FIELDS_OF(LEXO_STORYBOOKX_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_STORYBOOKX_LAYOUT);
    t.keys = {key("STOX:NO", {{"STOX:Number"}}, true, true)};
    t.keys[0].primary = true;
    t.initialValues = {{"STOX:TeacherOn", 0}};
    t.memoPlaces = {{"STOX:Number", 7}};
    // Counted as for dialogues: the memos take 2 to 8, so TeacherOn is 9 and ImageDisplay 12.
    t.rules = {range(1, "STOX:Number", "STOX:Number", 250), imageDisplay(12, "STOX:ImageDisplay")};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& Lexo_UnlimitedXTable() {
  static const TableDecl decl = [] {
    TableDecl t = base("Lexo_UnlimitedX", 2, "GLO:F_LexounlimitedX");
    t.fields = LEXO_FIELDS_OF(LEXO_UNLIMITEDX_LAYOUT);
    // The first two keys run over the same number and differ in the component's flag; only the
    // first is set to auto-number. Neither is unique, so rows may share a VocabNo. The third
    // orders by DictNumber, then by FieldInMain.
    t.keys = {
        key("VOUX:NO", {{"VOUX:VocabNo"}}, false, true),
        key("VOUX:VocabNOD", {{"VOUX:VocabNo", true}}, false),
        key("VOUX:GrabWordKey", {{"VOUX:DictNumber"}, {"VOUX:FieldInMain"}}, false),
    };
    t.initialValues = {{"VOUX:FromDictionary", 0}, {"VOUX:IsCore", 0},           {"VOUX:IsIdiomatic", 0},
                       {"VOUX:WordType", QStringLiteral("ZZZ")},  {"VOUX:WordType1", QStringLiteral("ZZZ")},
                       {"VOUX:WordType2", QStringLiteral("ZZZ")}, {"VOUX:WordTypeTrans", QStringLiteral("ZZZ")},
                       {"VOUX:Fig1", 0},           {"VOUX:Fig2", 0},   {"VOUX:Fig3Trans", 0},
                       {"VOUX:Select", 0},         {"VOUX:Luege", 0},  {"VOUX:SkippieOn", 1}};
    t.rules = {range(1, "VOUX:VocabNo", "Vocab ListNumber : used in Picturebook for user numbering", 250)};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& DictionaryXTable() {
  static const TableDecl decl = [] {
    TableDecl t = base("DictionaryX", 6, "GLO:F_DictionaryX");
    t.fields = LEXO_FIELDS_OF(LEXO_DICTIONARYX_LAYOUT);
    t.keys = {
        key("DICX:Number", {{"DICX:WordNo"}}, true),
        key("DICX:Lan1", {{"DICX:Lang1"}}, false),
        key("DICX:Lan2", {{"DICX:Lang2"}}, false),
        key("DICX:Trans", {{"DICX:LangTrans"}}, false),
    };
    // SoundReal is a one-character text and so starts with the character 0, while the BYTE flags
    // beside it start with the number 0.
    t.initialValues = {{"DICX:WordType", QStringLiteral("ZZZ")}, {"DICX:GrammarCore", 0},   {"DICX:SoundReal", QStringLiteral("0")},
                       {"DICX:IsAlive", 0},      {"DICX:IsGroupHeader", 0}, {"DICX:IsType", QStringLiteral("N")},
                       {"DICX:IsCollective", 0}};
    // "A" stands for Animal and Abstract alike, so nine kinds are named and eight letters accepted.
    t.rules = {RuleDecl{.fieldNumber = 75, .field = "DICX:IsType", .kind = RuleKind::List,
                        .list = "]X[]B[]J[]M[]E[]A[]P[]N[]A[",
                        .fieldText = "Type of Item: business, job, product, element, abstract, animal, plant N/A",
                        .ruleText = "'None','Business','Job','Manufactured','Element','Animal','Plant','Natural Product','Abstract'"}};
    t.finish();
    return t;
  }();
  return decl;
}

}  // namespace lexo::translater
