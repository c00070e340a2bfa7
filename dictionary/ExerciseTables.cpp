// Declarations of the multiple-choice, hybrid and structure-drill tables and their file names.
// Each declaration must match the stored record image of its table.
#include "ExerciseTables.h"

#include "Globals.h"
#include "platform/text/Text.h"

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

// The declaration is built by the lambda on the first call and kept in a function-local static, so
// C++ guarantees one initialisation even with several threads. Later calls return a reference to
// that same object, which stays valid until the program's static objects are destroyed. The const
// keeps callers from changing it.
const TableDecl& ExerciseMultiChoice_LexoTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("ExerciseMultiChoice_Lexo");
    t.version = 10;
    t.fileNameGlobal = QStringLiteral("GLO:F_ExerciseMultiChoice_Lexo");
    // The fields come from the same layout macro that the record type is made from, so their order
    // here is the order in the record. The hand-written names in the keys, initial values and
    // rules below must match the labels in that layout.
    t.fields = LEXO_FIELDS_OF(LEXO_EXERCISEMULTICHOICE_LEXO_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_EXERCISEMULTICHOICE_LEXO_LAYOUT);
    // Only the number key is unique and numbered automatically. Two questions may share a topic,
    // so a lookup by MUC1:TOPICKEY can match several records.
    t.keys = {
        KeyDecl{.name = "MUC1:TOPICKEY", .components = {{"MUC1:QUESTIONIS"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Topic"},
        KeyDecl{.name = "MUC1:NUMBERKEY", .components = {{"MUC1:NUMBER"}}, .unique = true, .nocase = true,
                .optional = true, .autoNumber = true, .description = "by Number"},
    };
    // This assignment replaces the whole list, so it has to come before the push_back calls. The
    // entries follow the order of the fields in the layout, and fields such as MUC1:LEVEL get no
    // entry.
    t.initialValues = {{"MUC1:MULTI", 0}, {"MUC1:ACTIVE", 1}, {"MUC1:TRACER", 1}};
    // The five names run from MUC1:IMAGEPOSITION1 to MUC1:IMAGEPOSITION5. The default "L" is one
    // of the two values the list rule below accepts, so an untouched position passes it.
    for (int i = 1; i <= 5; ++i)
      t.initialValues.push_back({QStringLiteral("MUC1:IMAGEPOSITION%1").arg(i), QStringLiteral("L")});
    t.initialValues.push_back({"MUC1:PLUSSI", 0});
    t.initialValues.push_back({"MUC1:SCORE", 0});
    // The dictionary lists the seven memos right after the question number.
    t.memoPlaces = {{"MUC1:NUMBER", 7}};
    // The field is a SHORT and could hold far more than 250, so the limit comes from this rule
    // alone. The bounds and the text "0 .. 250" are written separately and must be changed
    // together.
    t.rules = {RuleDecl{.fieldNumber = 1, .field = "MUC1:NUMBER", .kind = RuleKind::Range, .low = 0, .high = 250,
                        .fieldText = "MUC1:Number", .ruleText = "0 .. 250"}};
    // The rule numbers count the memos as well as the fields. MUC1:IMAGEPOSITION1 is the 35th
    // field of the layout, and the seven memos placed after MUC1:NUMBER push it to 42, which is 41
    // + 1; MUC1:IMAGEPOSITION5 becomes 46. A field or memo added ahead of the image positions
    // shifts these numbers, so the constant 41 must move with it. MUC1:NUMBER stands before the
    // memos and keeps number 1.
    for (int i = 1; i <= 5; ++i)
      t.rules.push_back(RuleDecl{.fieldNumber = 41 + i, .field = QStringLiteral("MUC1:IMAGEPOSITION%1").arg(i),
                                 .kind = RuleKind::List, .list = "]L[]P[",
                                 .fieldText = QStringLiteral("MUC1:ImagePosition%1").arg(i),
                                 .ruleText = "'Landscape','Portrait'"});
    // finish() runs last, when the fields, memos, memo places, keys, initial values and rules are
    // in place. Anything added to t after it would not be seen by that call.
    t.finish();
    return t;
  }();
  return decl;
}

// Built once on the first call and shared afterwards, like the multiple-choice declaration. The
// hybrid layout has no MEMO entries, so t.memos is left alone and no memo places are needed; a
// rule's number is then simply the field's position in the layout.
const TableDecl& HybridTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Hybrid");
    t.version = 13;
    t.fileNameGlobal = QStringLiteral("GLO:F_Hybrid");
    t.fields = LEXO_FIELDS_OF(LEXO_HYBRID_LAYOUT);
    // Both keys sort on HYB:NUMBER, and only the second sets the extra flag of its component.
    // Uniqueness and automatic numbering belong to HYB:NUMBERKEY alone. The assignment replaces
    // the list, so the letter keys have to be appended after it.
    t.keys = {
        KeyDecl{.name = "HYB:NUMBERKEY", .components = {{"HYB:NUMBER"}}, .unique = true, .nocase = true,
                .optional = true, .autoNumber = true, .description = "by Number"},
        KeyDecl{.name = "HYB:NumberDownKey", .components = {{"HYB:NUMBER", true}}, .unique = false, .nocase = true,
                .optional = true},
    };
    // Each letter yields one key over one question column: 'A' gives HYB:AKEY on HYB:QUESTIONA
    // with the description "by A", and 'H' gives HYB:HKEY on HYB:QUESTIONH. The resulting order,
    // two number keys and then A to H, is that of LEXO_HYBRID_KEYS.
    for (const char letter : {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'})
      t.keys.push_back(KeyDecl{.name = QStringLiteral("HYB:%1KEY").arg(letter),
                               .components = {{QStringLiteral("HYB:QUESTION%1").arg(letter)}}, .unique = false,
                               .nocase = true, .optional = true, .description = QStringLiteral("by %1").arg(letter)});
    t.initialValues = {{"HYB:MULTI", 0}};
    // Sounds and portraits are filled by two loops, not one, because the layout holds the four
    // sound flags together and then the four portrait flags. A single loop would mix the pairs and
    // break the field order that this list follows.
    for (int i = 1; i <= 4; ++i) t.initialValues.push_back({QStringLiteral("HYB:QUESTIONSOUND%1").arg(i), 0});
    for (int i = 1; i <= 4; ++i) t.initialValues.push_back({QStringLiteral("HYB:PORTRAIT%1").arg(i), 0});
    for (const char* field : {"HYB:IMAGEPLUS", "HYB:HYBRID"}) t.initialValues.push_back({field, 0});
    for (const char* field : {"HYB:QUESTIONSHOWSOUNDON", "HYB:ANSWEROK1SOUNDON", "HYB:ANSWEROK2SOUNDON", "HYB:BOTH"})
      t.initialValues.push_back({field, 1});
    // The digit stands inside the name here, as in HYB:ANSWERDUMMY1SOUNDON, unlike the sound and
    // portrait fields, where it comes last.
    for (int i = 1; i <= 3; ++i) t.initialValues.push_back({QStringLiteral("HYB:ANSWERDUMMY%1SOUNDON").arg(i), 1});
    t.initialValues.push_back({"HYB:Active", 1});
    t.initialValues.push_back({"HYB:HASDONE", 1});
    // The fieldText is a sentence and not the field's label, as it is for the multiple-choice
    // number. The number 1 is right because HYB:NUMBER is the first field of the layout.
    t.rules = {RuleDecl{.fieldNumber = 1, .field = "HYB:NUMBER", .kind = RuleKind::Range, .low = 0, .high = 250,
                        .fieldText = "Limited to 250", .ruleText = "0 .. 250"}};
    t.finish();
    return t;
  }();
  return decl;
}

// This table declares no initial values and no rules, so its declaration adds no defaults and no
// checks of its own. It does have memos, nine of them, taken from the layout.
const TableDecl& StrukturUbungTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("StrukturUbung");
    t.version = 7;
    t.fileNameGlobal = QStringLiteral("GLO:F_StrukturUbung");
    t.fields = LEXO_FIELDS_OF(LEXO_STRUKTURUBUNG_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_STRUKTURUBUNG_LAYOUT);
    // Neither key is unique and neither numbers records automatically. Several drills may share a
    // reference or a lesson, so a key value alone does not identify one record.
    t.keys = {
        KeyDecl{.name = "STR:ReferenceKey", .components = {{"STR:REFERENCE"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "STR:LessonKey", .components = {{"STR:LessonFrom"}}, .unique = false, .nocase = true,
                .optional = true},
    };
    t.finish();
    return t;
  }();
  return decl;
}

// The language code is inserted as given, without clipping: "DE" gives the data root followed by
// \LexoMain\BooBooDE.tps. Trailing blanks would land before ".tps", so the caller has to pass the
// bare code.
QString multiChoiceFileName(const QString& learnLanguage) {
  return dataRoot() + QStringLiteral("\\LexoMain\\BooBoo") + learnLanguage +
         QStringLiteral(".tps");
}

// The name is clipped because a fixed-length header field is padded with blanks, which would
// otherwise end up in the path. No separator is added between the two parts. The data path is read
// at each call, so a string built earlier does not follow a later change of GLO.D_DataPath.
QString hybridFileName(const QString& headerFileNameF) {
  return GLO.D_DataPath.str() + text::clipped(headerFileNameF);
}

// Joined in the same way as the hybrid name, so the argument must bring the rest of the path with
// it. A blank argument yields the data path alone, and nothing here checks that the file exists.
QString strukturUbungFileName(const QString& headerFileNameStrukturen) {
  return GLO.D_DataPath.str() + text::clipped(headerFileNameStrukturen);
}

}  // namespace lexo::dictionary
