// Declarations of the word-type, grammar-topic and note tables, their file names, and the
// numbering of the learner's own notes.  Each declaration must match the stored record image of
// its table; the two word-type declarations differ only in the last field and the version.
#include "GrammarTables.h"

#include "Globals.h"
#include "platform/text/Text.h"

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

namespace {

// The keys of both word-type layouts: the tool and this program index the file alike.
std::vector<KeyDecl> wordTypeKeys() {
  // RefKey is unique and ignores case, so two references that differ only in case collide.
  // Description allows duplicates.
  return {
      KeyDecl{.name = "VOW:RefKey", .components = {{"VOW:REFERENCE"}}, .unique = true, .nocase = true,
              .optional = true},
      KeyDecl{.name = "VOW:Description", .components = {{"VOW:WORDDETAIL"}}, .unique = false, .nocase = true,
              .optional = true},
  };
}

// Fills in what both word-type layouts have in common, including the file-name global, so both
// declarations lead to the same file. Fields, memos and finish() are left to the caller, because
// those parts depend on the version.
TableDecl wordTypeBase(int version) {
  TableDecl t;
  t.label = QStringLiteral("Lexo_WordType");
  t.version = version;
  t.fileNameGlobal = QStringLiteral("GLO:F_Lexo_WordType");
  t.keys = wordTypeKeys();
  return t;
}

}  // namespace

// The declaration is built on the first call and kept in a static, so each later call returns the
// same object and the reference stays valid for the run. The other table functions here work the
// same way.
const TableDecl& Lexo_WordTypeTable() {
  static const TableDecl decl = [] {
    TableDecl t = wordTypeBase(27);
    t.fields = LEXO_FIELDS_OF(LEXO_WORDTYPE_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_WORDTYPE_LAYOUT);
    // Only this layout has VOW:ShowInDic, so the start value is set here and not in
    // wordTypeBase().
    t.initialValues = {{"VOW:ShowInDic", 1}};
    t.finish();
    return t;
  }();
  return decl;
}

// Sets no initial values, since the field that has one in version 27 is absent from this layout.
// LEXO_GRAMMAR_TABLES does not list this declaration.
const TableDecl& Lexo_WordTypeV26Table() {
  static const TableDecl decl = [] {
    TableDecl t = wordTypeBase(26);
    t.fields = LEXO_FIELDS_OF(LEXO_WORDTYPEV26_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_WORDTYPEV26_LAYOUT);
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& Lexo_WordType1Table() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_WordType1");
    t.version = 13;
    t.fileNameGlobal = QStringLiteral("GLO:F_Lexo_WordType1");
    t.fields = LEXO_FIELDS_OF(LEXO_WORDTYPE1_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_WORDTYPE1_LAYOUT);
    // RefKey and GrammarKey hold the same two fields in opposite order: the first sorts by
    // reference and then word type, the second keeps the topics of one word type together.
    // Uniqueness is enforced on the pair through RefKey, so a reference may recur under another
    // word type.
    t.keys = {
        KeyDecl{.name = "VOW1:RefKey", .components = {{"VOW1:Reference"}, {"VOW1:WordType"}}, .unique = true,
                .nocase = true, .optional = true},
        KeyDecl{.name = "VOW1:GrammarKey", .components = {{"VOW1:WordType"}, {"VOW1:Reference"}}, .unique = false,
                .nocase = true, .optional = true},
        KeyDecl{.name = "VOW1:NumberKey", .components = {{"VOW1:NUMBER"}}, .unique = true, .nocase = true,
                .optional = true, .autoNumber = true},
        KeyDecl{.name = "VOW1:ORDERKEY", .components = {{"VOW1:ORDER"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Order"},
        KeyDecl{.name = "VOW1:Description", .components = {{"VOW1:WORDDETAIL"}}, .unique = false, .nocase = true,
                .optional = true},
    };
    t.initialValues = {{"VOW1:ACTIVE", 1}};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& Lexo_Teacher_NotesTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_Teacher_Notes");
    t.version = 16;
    t.fileNameGlobal = QStringLiteral("GLO:F_TeacherNotes");
    t.fields = LEXO_FIELDS_OF(LEXO_TEACHER_NOTES_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_TEACHER_NOTES_LAYOUT);
    // Only the note number is unique; several notes may share a header or a type.
    t.keys = {
        KeyDecl{.name = "VOTN:NoKey", .components = {{"VOTN:NO"}}, .unique = true, .nocase = true, .optional = true,
                .autoNumber = true},
        KeyDecl{.name = "VOTN:TopicKey", .components = {{"VOTN:HEADER"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "VOTN:TypeKey", .components = {{"VOTN:Type"}}, .unique = false, .nocase = true,
                .optional = true},
    };
    // The start value "L" is one of the two that the rule for VOTN:IMAGEIS below accepts; keep
    // them in step if the list changes.
    t.initialValues = {{"VOTN:NOPRINTBOOK", 0}, {"VOTN:IMAGEIS", QStringLiteral("L")}};
    // Field numbers count the two memos ahead of every field after the first, as the
    // dictionary's own list holds them.
    t.memoPlaces = {{"VOTN:NO", 2}};
    // Type is the 4th field of the layout and IMAGEIS the 15th; the two memos counted after
    // VOTN:NO make them 6 and 17. Adding or moving a field ahead of them means changing these
    // numbers. Each permitted value stands between "]" and "[", in the same order as the labels in
    // ruleText, so G goes with 'General' and W with 'Worksheet'.
    t.rules = {
        RuleDecl{.fieldNumber = 6, .field = "VOTN:Type", .kind = RuleKind::List, .list = "]G[]E[]T[]W[]1[]2[]3[",
                 .fieldText = "Note Type", .ruleText = "'General','Examples','ToDo','Worksheet','1','2','3'"},
        RuleDecl{.fieldNumber = 17, .field = "VOTN:IMAGEIS", .kind = RuleKind::List, .list = "]P[]L[",
                 .fieldText = "VOTN:ImageIs", .ruleText = "'Portrait','Landscape'"},
    };
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& Lexo_Student_NotesTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_Student_Notes");
    t.version = 8;
    t.fileNameGlobal = QStringLiteral("GLO:F_StudentNotes");
    t.fields = LEXO_FIELDS_OF(LEXO_STUDENT_NOTES_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_STUDENT_NOTES_LAYOUT);
    // UniqueReferKey lets a header recur under another reference, but not twice under the same
    // one, even with different case. TopicKey sorts by header alone and so has to allow
    // duplicates.
    t.keys = {
        KeyDecl{.name = "VOTNS:NoKey", .components = {{"VOTNS:NO"}}, .unique = true, .nocase = true,
                .optional = true, .autoNumber = true},
        KeyDecl{.name = "VOTNS:TopicKey", .components = {{"VOTNS:HEADER"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "VOTNS:UniqueReferKey", .components = {{"VOTNS:REFERENCE"}, {"VOTNS:HEADER"}},
                .unique = true, .nocase = true, .optional = true},
        KeyDecl{.name = "VOTNS:NoteDateKey", .components = {{"VOTNS:NOTEDATE"}}, .unique = false, .nocase = true,
                .optional = true},
    };
    t.initialValues = {{"VOTNS:HAVEMAILED", 0}};
    t.finish();
    return t;
  }();
  return decl;
}

// Like the functions below, this only builds a name; GLO.F_Lexo_WordType is not changed here.
QString wordTypeFileName() { return dataRoot() + QStringLiteral("\\LexoMain\\WordType.tps"); }

// Learn code "3" gives "WordTyp3.tps". The code is appended as passed, without clipping.
QString wordType1FileName(const QString& learnLanguage) {
  return dataRoot() + QStringLiteral("\\LexoMain\\WordTyp") + learnLanguage + QStringLiteral(".tps");
}

// Lesson 12 with learn code "3" gives "T12N3.NOT". arg() applies to the literal alone, before the
// joins, so a percent sign in the root or the code is left as it is.
QString lessonTeacherNotesFileName(int headNumber, const QString& learnLanguage) {
  return dataRoot() + QStringLiteral("\\LexoBook\\T%1N").arg(headNumber) + learnLanguage + QStringLiteral(".NOT");
}

QString exerciseTeacherNotesFileName(const QString& headerFileNameNotes) {
  // Using dataRoot() here would put UserDir into the path twice.
  return GLO.D_DataPath.str() + text::clipped(headerFileNameNotes);
}

QString studentNotesLogonFileName(const QString& userId) {
  // The user ID is clipped so that padding from a fixed-width value does not end up inside the
  // file name.
  return dataRoot() + QStringLiteral("\\MyLexo\\") + text::clipped(userId) + QStringLiteral(".not");
}

QString studentNotesFileName(const QString& userId, const QString& languageHome, const QString& languageLearn) {
  // User "ANNA" with home code "2" and learn code "1" gives "STUANNAH2L1N.tps", so each language
  // pair has a file of its own.
  return dataRoot() + QStringLiteral("\\MyLexo\\STU") + text::clipped(userId) + QLatin1Char('H') + languageHome +
         QLatin1Char('L') + languageLearn + QStringLiteral("N.tps");
}

// Expects the manager of the student notes table with its file open. With notes 1, 2 and 4 the
// result is 5, where counting would give 4, which is taken. No record is added here; the caller
// still has to do the insert.
int nextStudentNoteNumber(tables::FileManager& notes) {
  // The notes key is the table's auto-numbered key, so the engine's priming already numbers
  // "highest + 1" (within the key's leading components, of which this key has none).
  notes.primeAutoNumber();
  // Priming leaves the number in the record buffer, so it is read back from there by field name.
  return int(notes.buffer().field(QStringLiteral("VOTNS:NO")).toInt());
}

}  // namespace lexo::dictionary
