// The grammar and note tables: layouts, keys, rules and initial values read back from their
// declarations and a real file; the word-type file shared with the translator's tool under its
// shorter layout; own-note numbering after a delete; and the file names the procedures use.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

struct FieldSpot {
  const char* name;
  int offset;
  const char* type;
};

struct MemoSpot {
  const char* name;
  int size;
};

struct KeySpot {
  const char* name;
  std::vector<std::pair<QString, bool>> components;  // field, descending
  bool unique;
  bool autoNumber;
  const char* description;
};

// Every key of these tables is NOCASE and OPT and none is PRIMARY.
void expectKeys(const tables::TableDecl& decl, const std::vector<KeySpot>& keys) {
  ASSERT_EQ(decl.keys.size(), keys.size()) << qPrintable(decl.label);
  for (size_t i = 0; i < keys.size(); ++i) {
    const KeySpot& want = keys[i];
    const tables::KeyDecl& key = decl.keys[i];
    EXPECT_EQ(key.name, QLatin1String(want.name)) << "keys are registered in declaration order";
    ASSERT_EQ(key.components.size(), want.components.size()) << want.name;
    for (size_t c = 0; c < want.components.size(); ++c) {
      EXPECT_EQ(key.components[c].field, want.components[c].first) << want.name;
      EXPECT_EQ(key.components[c].descending, want.components[c].second) << want.name;
    }
    EXPECT_EQ(key.unique, want.unique) << want.name;
    EXPECT_TRUE(key.nocase) << want.name;
    EXPECT_TRUE(key.optional) << want.name;
    EXPECT_FALSE(key.primary) << want.name;
    EXPECT_EQ(key.autoNumber, want.autoNumber) << want.name;
    EXPECT_EQ(key.description, QLatin1String(want.description)) << want.name;
  }
}

int storedVersion(const QString& localPath) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(QFile::encodeName(localPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM lexo_meta WHERE name='version'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return version;
}

class GrammarTables : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.F_Lexo_WordType = wordTypeFileName();
    GLO.F_Lexo_WordType1 = wordType1FileName("2");
    GLO.F_TeacherNotes = lessonTeacherNotesFileName(3, "2");
    GLO.F_StudentNotes = studentNotesFileName("17", "1", "2");
  }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  Dictionary& d = (DctInit(ctx), dict(ctx));
};

TEST_F(GrammarTables, LayoutsMatchTheStoredRecordImages) {
  struct Case {
    const tables::TableDecl& decl;
    const char* prefix;
    int version;
    const char* nameGlobal;
    int bytes;
    int fields;
    int memos;
    std::vector<FieldSpot> spots;
    std::vector<MemoSpot> memoSpots;
  } cases[] = {
      {Lexo_WordTypeTable(), "VOW", 27, "GLO:F_Lexo_WordType", 5665, 132, 8,
       {{"VOW:REFERENCE", 0, "STRING(3)"},
        {"VOW:WORDDETAIL", 203, "STRING(100)"},
        {"VOW:TENSE8", 1024, "STRING(100)"},
        {"VOW:LAN1D", 1194, "STRING(25)"},
        {"VOW:LAN7J", 4819, "STRING(20)"},
        {"VOW:LAN8H", 5264, "STRING(30)"},
        {"VOW:LAN8J", 5394, "STRING(30)"},
        {"VOW:LAN8M", 5564, "STRING(100)"},
        {"VOW:ShowInDic", 5664, "BYTE"}},
       {{"VOW:Info1", 250}, {"VOW:Info8", 250}}},
      {Lexo_WordTypeV26Table(), "VOW", 26, "GLO:F_Lexo_WordType", 5664, 131, 8,
       {{"VOW:REFERENCE", 0, "STRING(3)"}, {"VOW:LAN8M", 5564, "STRING(100)"}},
       {{"VOW:Info1", 250}, {"VOW:Info8", 250}}},
      {Lexo_WordType1Table(), "VOW1", 13, "GLO:F_Lexo_WordType1", 150, 8, 10,
       {{"VOW1:Reference", 0, "STRING(3)"},
        {"VOW1:NUMBER", 86, "BYTE"},
        {"VOW1:ORDER", 88, "SHORT"},
        {"VOW1:GRAMMARPATTERN2", 120, "STRING(30)"}},
       {{"VOW1:Notes1", 1000}, {"VOW1:NotesOwn", 1000}, {"VOW1:Grammar", 5000}}},
      {Lexo_Teacher_NotesTable(), "VOTN", 16, "GLO:F_TeacherNotes", 8159, 15, 2,
       {{"VOTN:NO", 0, "SHORT"},
        {"VOTN:Type", 106, "STRING(1)"},
        {"VOTN:TEACHER1", 108, "CSTRING(1000)"},
        {"VOTN:TEACHER8", 7108, "CSTRING(1000)"},
        {"VOTN:IMAGEIS", 8158, "STRING(1)"}},
       {{"VOTN:Memo", 5000}, {"VOTN:MyNotes", 5000}}},
      {Lexo_Student_NotesTable(), "VOTNS", 8, "GLO:F_StudentNotes", 1072, 12, 1,
       {{"VOTNS:NO", 0, "SHORT"},
        {"VOTNS:TOPICAZ", 264, "CSTRING(500)"},
        {"VOTNS:SUBTHEMENO", 865, "SHORT"},
        {"VOTNS:HAVEMAILED", 867, "BYTE"},
        {"VOTNS:NOTEDATE", 1068, "LONG"}},
       {{"VOTNS:Memo", 2000}}},
  };
  for (const Case& c : cases) {
    const QString label = c.decl.label;
    EXPECT_EQ(c.decl.prefix, QLatin1String(c.prefix)) << qPrintable(label);
    EXPECT_EQ(c.decl.version, c.version) << qPrintable(label);
    EXPECT_EQ(c.decl.fileNameGlobal, QLatin1String(c.nameGlobal)) << qPrintable(label);
    EXPECT_EQ(c.decl.recordSize(), c.bytes) << qPrintable(label);
    EXPECT_EQ(int(c.decl.fields.size()), c.fields) << qPrintable(label);
    EXPECT_EQ(int(c.decl.memos.size()), c.memos) << qPrintable(label);
    for (const FieldSpot& s : c.spots) {
      const tables::FieldDecl* f = c.decl.fieldOf(s.name);
      ASSERT_NE(f, nullptr) << s.name;
      EXPECT_EQ(f->offset, s.offset) << s.name;
      EXPECT_EQ(f->type.spelling(), QLatin1String(s.type)) << s.name;
    }
    for (const MemoSpot& m : c.memoSpots) {
      ASSERT_NE(c.decl.memoOf(m.name), nullptr) << m.name;
      EXPECT_EQ(c.decl.memoOf(m.name)->size, m.size) << m.name;
    }
  }
  EXPECT_EQ(Lexo_WordTypeTable().fields.back().name, QStringLiteral("VOW:ShowInDic"));
  EXPECT_EQ(Lexo_WordTypeV26Table().label, QStringLiteral("Lexo_WordType")) << "both programs name the table alike";
  EXPECT_EQ(Lexo_WordTypeV26Table().fieldOf("VOW:ShowInDic"), nullptr);
  // The tool's layout is the learner's without its last field: same names, types and offsets.
  for (size_t i = 0; i < Lexo_WordTypeV26Table().fields.size(); ++i) {
    const tables::FieldDecl& tool = Lexo_WordTypeV26Table().fields[i];
    const tables::FieldDecl& learner = Lexo_WordTypeTable().fields[i];
    EXPECT_EQ(tool.name, learner.name);
    EXPECT_EQ(tool.offset, learner.offset) << qPrintable(tool.name);
    EXPECT_EQ(tool.type.spelling(), learner.type.spelling()) << qPrintable(tool.name);
  }
  EXPECT_EQ(declOf("Lexo_WordType"), &Lexo_WordTypeTable()) << "the dictionary serves the learner's layout";
}

TEST_F(GrammarTables, KeysAsDeclared) {
  const std::vector<KeySpot> wordType = {
      {"VOW:RefKey", {{"VOW:REFERENCE", false}}, true, false, ""},
      {"VOW:Description", {{"VOW:WORDDETAIL", false}}, false, false, ""},
  };
  expectKeys(Lexo_WordTypeTable(), wordType);
  expectKeys(Lexo_WordTypeV26Table(), wordType);
  expectKeys(Lexo_WordType1Table(), {
                                        {"VOW1:RefKey", {{"VOW1:Reference", false}, {"VOW1:WordType", false}}, true, false, ""},
                                        {"VOW1:GrammarKey", {{"VOW1:WordType", false}, {"VOW1:Reference", false}}, false, false, ""},
                                        {"VOW1:NumberKey", {{"VOW1:NUMBER", false}}, true, true, ""},
                                        {"VOW1:ORDERKEY", {{"VOW1:ORDER", false}}, false, false, "by Order"},
                                        {"VOW1:Description", {{"VOW1:WORDDETAIL", false}}, false, false, ""},
                                    });
  expectKeys(Lexo_Teacher_NotesTable(), {
                                            {"VOTN:NoKey", {{"VOTN:NO", false}}, true, true, ""},
                                            {"VOTN:TopicKey", {{"VOTN:HEADER", false}}, false, false, ""},
                                            {"VOTN:TypeKey", {{"VOTN:Type", false}}, false, false, ""},
                                        });
  expectKeys(Lexo_Student_NotesTable(), {
                                            {"VOTNS:NoKey", {{"VOTNS:NO", false}}, true, true, ""},
                                            {"VOTNS:TopicKey", {{"VOTNS:HEADER", false}}, false, false, ""},
                                            {"VOTNS:UniqueReferKey", {{"VOTNS:REFERENCE", false}, {"VOTNS:HEADER", false}}, true, false, ""},
                                            {"VOTNS:NoteDateKey", {{"VOTNS:NOTEDATE", false}}, false, false, ""},
                                        });
}

TEST_F(GrammarTables, PrimedRecordsCarryTheirInitialValues) {
  d.Relate.Lexo_WordType.Open();
  d.Access.Lexo_WordType.primeRecord();
  EXPECT_EQ(d.VOW.ShowInDic.toInt(), 1);
  EXPECT_EQ(d.VOW.REFERENCE.str(), QString());
  EXPECT_EQ(d.Access.Lexo_WordType.records(), 0) << "a missing file is created empty on first use";
  d.Relate.Lexo_WordType.Close();

  d.Relate.Lexo_WordType1.Open();
  d.Access.Lexo_WordType1.primeRecord();
  EXPECT_EQ(d.VOW1.ACTIVE.toInt(), 1);
  EXPECT_EQ(d.VOW1.NUMBER.toInt(), 1) << "the first topic of an empty file";
  d.Relate.Lexo_WordType1.Close();

  d.Relate.Lexo_Teacher_Notes.Open();
  d.Access.Lexo_Teacher_Notes.primeRecord();
  EXPECT_EQ(d.VOTN.IMAGEIS.str(), QStringLiteral("L"));
  EXPECT_EQ(d.VOTN.NOPRINTBOOK.toInt(), 0);
  EXPECT_EQ(d.VOTN.NO.toInt(), 1);
  d.Relate.Lexo_Teacher_Notes.Close();

  d.Relate.Lexo_Student_Notes.Open();
  d.Access.Lexo_Student_Notes.primeRecord();
  EXPECT_EQ(d.VOTNS.HAVEMAILED.toInt(), 0);
  EXPECT_EQ(d.VOTNS.NO.toInt(), 1);
  d.Relate.Lexo_Student_Notes.Close();

  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/WordType.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/WordTyp2.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoBook/T3N2.NOT")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/MyLexo/STU17H1L2N.tps")));
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(GrammarTables, TeacherNoteRulesAreCaseSensitiveLists) {
  const auto& rules = Lexo_Teacher_NotesTable().rules;
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].fieldNumber, 6);
  EXPECT_EQ(rules[0].field, QStringLiteral("VOTN:Type"));
  EXPECT_EQ(rules[0].fieldText, QStringLiteral("Note Type"));
  EXPECT_EQ(rules[0].ruleText, QStringLiteral("'General','Examples','ToDo','Worksheet','1','2','3'"));
  EXPECT_EQ(rules[1].fieldNumber, 17);
  EXPECT_EQ(rules[1].field, QStringLiteral("VOTN:IMAGEIS"));
  EXPECT_EQ(rules[1].fieldText, QStringLiteral("VOTN:ImageIs"));
  EXPECT_EQ(rules[1].ruleText, QStringLiteral("'Portrait','Landscape'"));

  auto& notes = d.Access.Lexo_Teacher_Notes;
  d.Relate.Lexo_Teacher_Notes.Open();
  notes.primeRecord();
  struct Case {
    int field;
    tables::FieldRef ref;
    const char* value;
    bool passes;
  } cases[] = {
      {6, d.VOTN.Type, "G", true},      {6, d.VOTN.Type, "3", true},
      {6, d.VOTN.Type, "A", false},     // the notes window's show-all value is no note type
      {6, d.VOTN.Type, "g", false},     {6, d.VOTN.Type, "", false},
      {17, d.VOTN.IMAGEIS, "P", true},  {17, d.VOTN.IMAGEIS, "L", true},
      {17, d.VOTN.IMAGEIS, "p", false}, {17, d.VOTN.IMAGEIS, "X", false},
  };
  for (Case& c : cases) {
    c.ref = c.value;
    EXPECT_EQ(notes.tryValidateField(c.field), c.passes ? LevelBenign : LevelNotify) << c.field << " " << c.value;
  }
  EXPECT_TRUE(boxes.ids().empty()) << "trying a rule shows nothing";

  d.VOTN.IMAGEIS = "L";
  d.VOTN.Type = "A";
  EXPECT_EQ(notes.validateFieldServer(6, true), LevelNotify);
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Value Error"));
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("The value of Note Type must be in the list : 'General','Examples','ToDo','Worksheet','1','2','3'."));
  EXPECT_EQ(notes.insert(), Status::RuleFailed) << "a violated rule refuses the write";
  EXPECT_EQ(notes.records(), 0);
  d.VOTN.Type = "E";
  EXPECT_EQ(notes.insert(), Status::Ok);
  d.Relate.Lexo_Teacher_Notes.Close();
}

// The copy mechanisms add a note straight to the file; the unique source key stores one copy.
TEST_F(GrammarTables, SameSourceAndTitleIsCopiedOnce) {
  auto& notes = d.Access.Lexo_Student_Notes;
  d.Relate.Lexo_Student_Notes.Open();
  auto copyTopic = [&](const char* source, const char* title) {
    d.VOTNS.clear();
    d.VOTNS.NO = nextStudentNoteNumber(notes);
    d.VOTNS.REFERENCE = source;
    d.VOTNS.HEADER = title;
    return notes.insertDirect();
  };
  EXPECT_EQ(copyTopic("D", "At the station"), Status::Ok);
  EXPECT_EQ(copyTopic("D", "At the station"), Status::DuplicateKey);
  EXPECT_TRUE(boxes.sawId(msg::DuplicateKey)) << "the copy then reports \"Duplicate\"";
  EXPECT_EQ(copyTopic("d", "AT THE STATION"), Status::DuplicateKey) << "the key ignores letter case";
  EXPECT_EQ(copyTopic("S", "At the station"), Status::Ok) << "the same title from a story is another source";
  EXPECT_EQ(notes.records(), 2);
  d.Relate.Lexo_Student_Notes.Close();
}

// Numbering by "records + 1" repeats a number still in use once a note has been deleted.
TEST_F(GrammarTables, OwnNoteNumberIsOneAboveTheHighestAfterADelete) {
  auto& notes = d.Access.Lexo_Student_Notes;
  d.Relate.Lexo_Student_Notes.Open();
  EXPECT_EQ(nextStudentNoteNumber(notes), 1) << "an empty file starts at 1";
  for (int n = 1; n <= 3; ++n) {
    d.VOTNS.clear();
    d.VOTNS.NO = n;
    d.VOTNS.REFERENCE = "T";
    d.VOTNS.HEADER = QStringLiteral("Note %1").arg(n);
    ASSERT_EQ(notes.insertDirect(), Status::Ok);
  }
  d.VOTNS.clear();
  d.VOTNS.NO = 2;
  ASSERT_EQ(notes.fetch(d.VOTNS.NoKey), Status::Ok);
  ASSERT_EQ(notes.deleteRecord(), Status::Ok);

  d.VOTNS.clear();
  d.VOTNS.REFERENCE = "T";
  d.VOTNS.HEADER = "Fresh note";
  d.VOTNS.NO = int(notes.records()) + 1;
  EXPECT_EQ(notes.tryInsert(), Status::DuplicateKey) << "the count gives 3, which note 3 still holds";

  const int next = nextStudentNoteNumber(notes);
  EXPECT_EQ(next, 4);
  EXPECT_EQ(d.VOTNS.NO.toInt(), 4) << "the number is put into the buffer";
  EXPECT_EQ(d.VOTNS.HEADER.str(), QStringLiteral("Fresh note")) << "the rest of the buffer is kept";
  {
    // Priming through the auto-numbered key agrees, in any context.
    Context other;
    auto& o = dict(other);
    o.Relate.Lexo_Student_Notes.Open();
    o.Access.Lexo_Student_Notes.primeRecord();
    EXPECT_EQ(o.VOTNS.NO.toInt(), next);
    o.Relate.Lexo_Student_Notes.Close();
  }
  ASSERT_EQ(notes.insertDirect(), Status::Ok);
  d.VOTNS.clear();
  d.VOTNS.NO = 4;
  ASSERT_EQ(notes.fetch(d.VOTNS.NoKey), Status::Ok);
  EXPECT_EQ(d.VOTNS.HEADER.str(), QStringLiteral("Fresh note"));
  EXPECT_EQ(nextStudentNoteNumber(notes), 5);
  d.Relate.Lexo_Student_Notes.Close();
}

TEST_F(GrammarTables, FileNamesAsTheProceduresBuildThem) {
  const struct {
    QString built;
    const char* expected;
  } cases[] = {
      {wordTypeFileName(), "C:\\ZVQ_Main\\LexoMain\\WordType.tps"},
      {wordType1FileName("5"), "C:\\ZVQ_Main\\LexoMain\\WordTyp5.tps"},
      {lessonTeacherNotesFileName(12, "3"), "C:\\ZVQ_Main\\LexoBook\\T12N3.NOT"},
      {exerciseTeacherNotesFileName(":\\ZVQ_Main\\LexoMain\\Notes7.tps   "), "C:\\ZVQ_Main\\LexoMain\\Notes7.tps"},
      {studentNotesLogonFileName("42      "), "C:\\ZVQ_Main\\MyLexo\\42.not"},
      {studentNotesFileName("17      ", "1", "2"), "C:\\ZVQ_Main\\MyLexo\\STU17H1L2N.tps"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, QLatin1String(c.expected));
}

// Before a lesson is chosen the notes go to the learner's ".not" file, afterwards to the file of
// the lesson's language pair; the same layout serves both in turn.
TEST_F(GrammarTables, OwnNotesFollowTheNameSetBeforeAndAfterALessonIsChosen) {
  auto addNote = [&](const char* title) {
    d.Relate.Lexo_Student_Notes.Open();
    d.Access.Lexo_Student_Notes.primeRecord();
    d.VOTNS.HEADER = title;
    EXPECT_EQ(d.Access.Lexo_Student_Notes.insert(), Status::Ok);
    const auto count = d.Access.Lexo_Student_Notes.records();
    d.Relate.Lexo_Student_Notes.Close();
    return count;
  };
  GLO.F_StudentNotes = studentNotesLogonFileName("17");
  EXPECT_EQ(addNote("before the lesson"), 1);
  GLO.F_StudentNotes = studentNotesFileName("17", "1", "2");
  EXPECT_EQ(addNote("in the lesson"), 1) << "a new file for the language pair";
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/MyLexo/17.not")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/MyLexo/STU17H1L2N.tps")));
  GLO.F_StudentNotes = studentNotesLogonFileName("17");
  EXPECT_EQ(addNote("back before"), 2);
}

// The word-type file is shared with the translator's tool, whose layout lacks the last field.
// The learner's program converts the file on first open; the tool must still read and write it,
// and its writes must leave the learner's field alone.
TEST_F(GrammarTables, WordTypeFileIsSharedWithTheToolsShorterLayout) {
  const QString localFile = tree.path("ZVQ_Main/LexoMain/WordType.tps");
  Lexo_WordTypeV26Record toolBuffer;
  ErrorStatus toolStatus;
  tables::FileManager tool(Lexo_WordTypeV26Table(), toolBuffer, toolStatus, [] { return wordTypeFileName(); });

  // The tool writes the file first, under its own layout.
  tool.open();
  for (const char* code : {"NOU", "VER"}) {
    tool.primeRecord();
    toolBuffer.REFERENCE = code;
    toolBuffer.WORDSAY1 = QStringLiteral("%1 auf Deutsch").arg(code);
    toolBuffer.WORDDETAIL = QStringLiteral("%1 described").arg(code);
    toolBuffer.LAN8J = "thirty wide column of block 8";
    toolBuffer.LAN8M = QString(100, QLatin1Char('m'));
    toolBuffer.Info8 = "memo of language 8";
    ASSERT_EQ(tool.insert(), Status::Ok);
  }
  tool.close();
  ASSERT_EQ(storedVersion(localFile), 26);

  // The learner's program opens it: the field is added and every value kept.
  d.Relate.Lexo_WordType.Open();
  EXPECT_EQ(d.Access.Lexo_WordType.records(), 2);
  EXPECT_EQ(storedVersion(localFile), 27);
  d.VOW.REFERENCE = "nou";
  ASSERT_EQ(d.Access.Lexo_WordType.fetch(d.VOW.RefKey), Status::Ok);
  EXPECT_EQ(d.VOW.WORDSAY1.str(), QStringLiteral("NOU auf Deutsch"));
  EXPECT_EQ(d.VOW.WORDDETAIL.str(), QStringLiteral("NOU described"));
  EXPECT_EQ(d.VOW.LAN8J.str(), QStringLiteral("thirty wide column of block 8"));
  EXPECT_EQ(d.VOW.LAN8M.str(), QString(100, QLatin1Char('m')));
  EXPECT_EQ(d.VOW.Info8.str(), QStringLiteral("memo of language 8"));
  EXPECT_EQ(d.VOW.ShowInDic.toInt(), 0) << "a converted record starts the new field blank";
  d.VOW.ShowInDic = 1;
  ASSERT_EQ(d.Access.Lexo_WordType.update(), Status::Ok);
  d.Access.Lexo_WordType.primeRecord();
  d.VOW.REFERENCE = "ADJ";
  ASSERT_EQ(d.Access.Lexo_WordType.insert(), Status::Ok);
  d.Relate.Lexo_WordType.Close();

  // The tool opens the converted file again, reads it all, and changes one record.
  tool.open();
  tool.setOrder(&toolBuffer.RefKey);
  QStringList codes;
  while (tool.next() == Status::Ok) codes << toolBuffer.REFERENCE.str();
  EXPECT_EQ(codes, (QStringList{"ADJ", "NOU", "VER"}));
  toolBuffer.clear();
  toolBuffer.REFERENCE = "NOU";
  ASSERT_EQ(tool.fetch(toolBuffer.RefKey), Status::Ok);
  EXPECT_EQ(toolBuffer.Info8.str(), QStringLiteral("memo of language 8"));
  toolBuffer.WORDSAY2 = "noun";
  ASSERT_EQ(tool.update(), Status::Ok);
  tool.close();
  EXPECT_EQ(storedVersion(localFile), 27) << "the tool's open does not turn the file back";

  // The learner's mark survives the tool's update of the same record.
  d.Relate.Lexo_WordType.Open();
  d.VOW.clear();
  d.VOW.REFERENCE = "NOU";
  ASSERT_EQ(d.Access.Lexo_WordType.fetch(d.VOW.RefKey), Status::Ok);
  EXPECT_EQ(d.VOW.WORDSAY2.str(), QStringLiteral("noun"));
  EXPECT_EQ(d.VOW.WORDSAY1.str(), QStringLiteral("NOU auf Deutsch"));
  EXPECT_EQ(d.VOW.ShowInDic.toInt(), 1);
  d.VOW.REFERENCE = "ADJ";
  ASSERT_EQ(d.Access.Lexo_WordType.fetch(d.VOW.RefKey), Status::Ok);
  EXPECT_EQ(d.VOW.ShowInDic.toInt(), 1);
  d.Relate.Lexo_WordType.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
