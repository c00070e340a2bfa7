// The grammar and note tables: layouts, keys, rules and initial values read back from their
// declarations and a real file; the word-type file shared with the translator's tool under its
// shorter layout; own-note numbering after a delete; and the file names the procedures use.
#include "TableDeclarationChecks.h"

#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// The fixture fills the four global file names that the table declarations refer to before each
// test runs. A table opens on the name its global holds at that moment, so a test that needs
// another file assigns the global again between a close and the next open.
class GrammarTables : public test::DictionaryFixture {
 protected:
  // The names built here begin with C:\ZVQ_Main, while the tests look for the same files below the
  // fixture's own tree, so drive C has to be pointed there before a table is opened.
  void SetUp() override {
    DictionaryFixture::SetUp();
    useUserFolderOnDriveC();
    GLO.F_Lexo_WordType = wordTypeFileName();
    // The arguments reappear in the file names that the priming test looks for: "2" gives
    // WordTyp2.tps, lesson 3 with "2" gives T3N2.NOT, and 17, 1 and 2 give STU17H1L2N.tps.
    // Changing one here means changing the expected path as well.
    GLO.F_Lexo_WordType1 = wordType1FileName("2");
    GLO.F_TeacherNotes = lessonTeacherNotesFileName(3, "2");
    GLO.F_StudentNotes = studentNotesFileName("17", "1", "2");
  }
};

TEST_F(GrammarTables, LayoutsMatchTheStoredRecordImages) {
  // A probe is a field name, its byte offset and its type, and the last probe also proves the
  // record size. VOW:LAN8M starts at 5564 and takes 100 bytes, so ShowInDic sits at 5664 and the
  // record has 5665 bytes; the version 26 record stops at 5664. In the teacher notes TEACHER1 at
  // 108 plus seven steps of 1000 gives TEACHER8 at 7108. Memos are counted apart and add nothing
  // to the record bytes.
  const test::TableLayout cases[] = {
      {.decl = Lexo_WordTypeTable(), .prefix = "VOW", .version = 27, .fileNameGlobal = "GLO:F_Lexo_WordType",
       .bytes = 5665, .fields = 132, .memos = 8,
       .probes = {{"VOW:REFERENCE", 0, "STRING(3)"},
                  {"VOW:WORDDETAIL", 203, "STRING(100)"},
                  {"VOW:TENSE8", 1024, "STRING(100)"},
                  {"VOW:LAN1D", 1194, "STRING(25)"},
                  {"VOW:LAN7J", 4819, "STRING(20)"},
                  {"VOW:LAN8H", 5264, "STRING(30)"},
                  {"VOW:LAN8J", 5394, "STRING(30)"},
                  {"VOW:LAN8M", 5564, "STRING(100)"},
                  {"VOW:ShowInDic", 5664, "BYTE"}},
       .memoSizes = {{"VOW:Info1", 250}, {"VOW:Info8", 250}}},
      {.decl = Lexo_WordTypeV26Table(), .prefix = "VOW", .version = 26, .fileNameGlobal = "GLO:F_Lexo_WordType",
       .bytes = 5664, .fields = 131, .memos = 8,
       .probes = {{"VOW:REFERENCE", 0, "STRING(3)"}, {"VOW:LAN8M", 5564, "STRING(100)"}},
       .memoSizes = {{"VOW:Info1", 250}, {"VOW:Info8", 250}}},
      {.decl = Lexo_WordType1Table(), .prefix = "VOW1", .version = 13, .fileNameGlobal = "GLO:F_Lexo_WordType1",
       .bytes = 150, .fields = 8, .memos = 10,
       .probes = {{"VOW1:Reference", 0, "STRING(3)"},
                  {"VOW1:NUMBER", 86, "BYTE"},
                  {"VOW1:ORDER", 88, "SHORT"},
                  {"VOW1:GRAMMARPATTERN2", 120, "STRING(30)"}},
       .memoSizes = {{"VOW1:Notes1", 1000}, {"VOW1:NotesOwn", 1000}, {"VOW1:Grammar", 5000}}},
      {.decl = Lexo_Teacher_NotesTable(), .prefix = "VOTN", .version = 16, .fileNameGlobal = "GLO:F_TeacherNotes",
       .bytes = 8159, .fields = 15, .memos = 2,
       .probes = {{"VOTN:NO", 0, "SHORT"},
                  {"VOTN:Type", 106, "STRING(1)"},
                  {"VOTN:TEACHER1", 108, "CSTRING(1000)"},
                  {"VOTN:TEACHER8", 7108, "CSTRING(1000)"},
                  {"VOTN:IMAGEIS", 8158, "STRING(1)"}},
       .memoSizes = {{"VOTN:Memo", 5000}, {"VOTN:MyNotes", 5000}}},
      {.decl = Lexo_Student_NotesTable(), .prefix = "VOTNS", .version = 8, .fileNameGlobal = "GLO:F_StudentNotes",
       .bytes = 1072, .fields = 12, .memos = 1,
       .probes = {{"VOTNS:NO", 0, "SHORT"},
                  {"VOTNS:TOPICAZ", 264, "CSTRING(500)"},
                  {"VOTNS:SUBTHEMENO", 865, "SHORT"},
                  {"VOTNS:HAVEMAILED", 867, "BYTE"},
                  {"VOTNS:NOTEDATE", 1068, "LONG"}},
       .memoSizes = {{"VOTNS:Memo", 2000}}},
  };
  for (const test::TableLayout& c : cases) test::expectLayout(c);
  // The added field has to stay last. A field put in anywhere earlier would shift the offsets
  // behind it, and the two programs would read different bytes under the same name.
  EXPECT_EQ(Lexo_WordTypeTable().fields.back().name, QStringLiteral("VOW:ShowInDic"));
  EXPECT_EQ(Lexo_WordTypeV26Table().label, QStringLiteral("Lexo_WordType")) << "both programs name the table alike";
  EXPECT_EQ(Lexo_WordTypeV26Table().fieldOf("VOW:ShowInDic"), nullptr);
  // The tool's layout is the learner's without its last field: same names, types and offsets.
  for (size_t i = 0; i < Lexo_WordTypeV26Table().fields.size(); ++i) {
    // The loop runs over the shorter layout, 131 fields against 132, so the index is valid in both
    // and the learner's last field is left out of the comparison.
    const tables::FieldDecl& tool = Lexo_WordTypeV26Table().fields[i];
    const tables::FieldDecl& learner = Lexo_WordTypeTable().fields[i];
    EXPECT_EQ(tool.name, learner.name);
    EXPECT_EQ(tool.offset, learner.offset) << qPrintable(tool.name);
    EXPECT_EQ(tool.type.spelling(), learner.type.spelling()) << qPrintable(tool.name);
  }
  // This compares addresses, not contents. Both declarations carry the label Lexo_WordType, so
  // only the identity of the object shows which of the two the lookup by label returned.
  EXPECT_EQ(declOf("Lexo_WordType"), &Lexo_WordTypeTable()) << "the dictionary serves the learner's layout";
}

TEST_F(GrammarTables, KeysAsDeclared) {
  // One list serves both layouts, because the two programs maintain the same keys in one shared
  // file. The text names the key's fields in order and, after the bar, its attributes.
  const std::vector<test::KeyProbe> wordType = {
      {"VOW:RefKey", "+VOW:REFERENCE | unique, OPT, NOCASE"},
      {"VOW:Description", "+VOW:WORDDETAIL | DUP, OPT, NOCASE"},
  };
  test::expectKeys(Lexo_WordTypeTable(), wordType);
  test::expectKeys(Lexo_WordTypeV26Table(), wordType);
  // RefKey and GrammarKey hold the same two fields in opposite order. The order decides the
  // sorting: RefKey groups by Reference first, GrammarKey by WordType first.
  test::expectKeys(Lexo_WordType1Table(),
                   {{"VOW1:RefKey", "+VOW1:Reference +VOW1:WordType | unique, OPT, NOCASE"},
                    {"VOW1:GrammarKey", "+VOW1:WordType +VOW1:Reference | DUP, OPT, NOCASE"},
                    {"VOW1:NumberKey", "+VOW1:NUMBER | unique, OPT, NOCASE, auto-numbered"},
                    {"VOW1:ORDERKEY", "+VOW1:ORDER | DUP, OPT, NOCASE, registered as \"by Order\""},
                    {"VOW1:Description", "+VOW1:WORDDETAIL | DUP, OPT, NOCASE"}});
  test::expectKeys(Lexo_Teacher_NotesTable(),
                   {{"VOTN:NoKey", "+VOTN:NO | unique, OPT, NOCASE, auto-numbered"},
                    {"VOTN:TopicKey", "+VOTN:HEADER | DUP, OPT, NOCASE"},
                    {"VOTN:TypeKey", "+VOTN:Type | DUP, OPT, NOCASE"}});
  // UniqueReferKey is unique on source and title together, so a title may occur again under
  // another source. The test that copies a topic twice relies on this key.
  test::expectKeys(Lexo_Student_NotesTable(),
                   {{"VOTNS:NoKey", "+VOTNS:NO | unique, OPT, NOCASE, auto-numbered"},
                    {"VOTNS:TopicKey", "+VOTNS:HEADER | DUP, OPT, NOCASE"},
                    {"VOTNS:UniqueReferKey", "+VOTNS:REFERENCE +VOTNS:HEADER | unique, OPT, NOCASE"},
                    {"VOTNS:NoteDateKey", "+VOTNS:NOTEDATE | DUP, OPT, NOCASE"}});
}

TEST_F(GrammarTables, PrimedRecordsCarryTheirInitialValues) {
  {
    // Once the guard is built, the buffer holds the table's initial values. Each guard has its own
    // block, so it is gone before the next table is primed.
    const test::PrimedRecord primed(d.Relate.Lexo_WordType);
    EXPECT_EQ(d.VOW.ShowInDic.toInt(), 1);
    EXPECT_EQ(d.VOW.REFERENCE.str(), QString());
    EXPECT_EQ(d.Access.Lexo_WordType.records(), 0) << "a missing file is created empty on first use";
  }
  {
    const test::PrimedRecord primed(d.Relate.Lexo_WordType1);
    EXPECT_EQ(d.VOW1.ACTIVE.toInt(), 1);
    EXPECT_EQ(d.VOW1.NUMBER.toInt(), 1) << "the first topic of an empty file";
  }
  {
    const test::PrimedRecord primed(d.Relate.Lexo_Teacher_Notes);
    EXPECT_EQ(d.VOTN.IMAGEIS.str(), QStringLiteral("L"));
    EXPECT_EQ(d.VOTN.NOPRINTBOOK.toInt(), 0);
    // This 1 comes from the auto-numbered NoKey on an empty file, unlike the "L" above, which is a
    // declared initial value.
    EXPECT_EQ(d.VOTN.NO.toInt(), 1);
  }
  {
    const test::PrimedRecord primed(d.Relate.Lexo_Student_Notes);
    EXPECT_EQ(d.VOTNS.HAVEMAILED.toInt(), 0);
    EXPECT_EQ(d.VOTNS.NO.toInt(), 1);
  }

  // No record has been inserted in this test, yet all four files must be on disk: priming is
  // enough to create them, under the names given in SetUp.
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/WordType.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/WordTyp2.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoBook/T3N2.NOT")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/MyLexo/STU17H1L2N.tps")));
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(GrammarTables, TeacherNoteRulesAreCaseSensitiveLists) {
  // The leading number is the one passed to validateFieldServer, and it agrees with a count over
  // fields and memos together: 15 fields and 2 memos put the last field, IMAGEIS, at 17. Each
  // permitted value stands between its own brackets. The two parts after the bars are the name and
  // the list that the message shows to the user.
  test::expectRules(Lexo_Teacher_NotesTable(),
                    {"6 VOTN:Type ]G[]E[]T[]W[]1[]2[]3[ | Note Type | 'General','Examples','ToDo','Worksheet','1','2','3'",
                     "17 VOTN:IMAGEIS ]P[]L[ | VOTN:ImageIs | 'Portrait','Landscape'"});

  auto& notes = d.Access.Lexo_Teacher_Notes;
  d.Relate.Lexo_Teacher_Notes.Open();
  notes.primeRecord();
  // A trial gives the table, the rule number, the field, the value tried and the level expected.
  // LevelBenign means the value passes and LevelNotify that it is refused. A blank is refused like
  // any other value that is not in the list.
  const test::RuleTrial cases[] = {
      {notes, 6, "VOTN:Type", "G", LevelBenign},
      {notes, 6, "VOTN:Type", "3", LevelBenign},
      {notes, 6, "VOTN:Type", "A", LevelNotify},  // the notes window's show-all value is no note type
      {notes, 6, "VOTN:Type", "g", LevelNotify},
      {notes, 6, "VOTN:Type", "", LevelNotify},
      {notes, 17, "VOTN:IMAGEIS", "P", LevelBenign},
      {notes, 17, "VOTN:IMAGEIS", "L", LevelBenign},
      {notes, 17, "VOTN:IMAGEIS", "p", LevelNotify},
      {notes, 17, "VOTN:IMAGEIS", "X", LevelNotify},
  };
  for (const test::RuleTrial& c : cases) test::expectTrial(c);
  EXPECT_TRUE(boxes.ids().empty()) << "trying a rule shows nothing";

  // IMAGEIS needs a listed value here so that Type is the only field that can fail. Otherwise the
  // refused insert would not show which rule stopped it, and the insert with "E" could not
  // succeed.
  d.VOTN.IMAGEIS = "L";
  d.VOTN.Type = "A";
  // Called with true, the check returns the level and also shows a message, unlike the trials
  // above.
  EXPECT_EQ(notes.validateFieldServer(6, true), LevelNotify);
  // This has to be an ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Value Error"));
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("The value of Note Type must be in the list : 'General','Examples','ToDo','Worksheet','1','2','3'."));
  EXPECT_EQ(notes.insert(), Status::RuleFailed) << "a violated rule refuses the write";
  EXPECT_EQ(notes.records(), 0);
  // Only Type changes between the two inserts. The refused write leaves the rest of the buffer
  // usable, so no second priming is needed.
  d.VOTN.Type = "E";
  EXPECT_EQ(notes.insert(), Status::Ok);
  d.Relate.Lexo_Teacher_Notes.Close();
}

// The copy mechanisms add a note straight to the file; the unique source key stores one copy.
TEST_F(GrammarTables, SameSourceAndTitleIsCopiedOnce) {
  auto& notes = d.Access.Lexo_Student_Notes;
  d.Relate.Lexo_Student_Notes.Open();
  // Each call takes a free number, so NoKey cannot be the key that refuses the copy and a
  // duplicate must come from source and title. The buffer is cleared first, since clearing later
  // would wipe the number just assigned.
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
  // Four copies were tried and two stored: the one from "D" and the one from "S".
  EXPECT_EQ(notes.records(), 2);
  d.Relate.Lexo_Student_Notes.Close();
}

// Numbering by "records + 1" repeats a number still in use once a note has been deleted.
TEST_F(GrammarTables, OwnNoteNumberIsOneAboveTheHighestAfterADelete) {
  auto& notes = d.Access.Lexo_Student_Notes;
  d.Relate.Lexo_Student_Notes.Open();
  EXPECT_EQ(nextStudentNoteNumber(notes), 1) << "an empty file starts at 1";
  // The three notes share the source "T", so their titles must differ or the unique source key
  // would refuse the second one.
  for (int n = 1; n <= 3; ++n) {
    d.VOTNS.clear();
    d.VOTNS.NO = n;
    d.VOTNS.REFERENCE = "T";
    d.VOTNS.HEADER = QStringLiteral("Note %1").arg(n);
    ASSERT_EQ(notes.insertDirect(), Status::Ok);
  }
  d.VOTNS.clear();
  // A fetch looks for the key value that stands in the buffer, so the number is set first. The
  // delete then removes the note that was fetched.
  d.VOTNS.NO = 2;
  ASSERT_EQ(notes.fetch(d.VOTNS.NoKey), Status::Ok);
  ASSERT_EQ(notes.deleteRecord(), Status::Ok);

  d.VOTNS.clear();
  d.VOTNS.REFERENCE = "T";
  d.VOTNS.HEADER = "Fresh note";
  // Notes 1 and 3 remain, so the count is 2 and the sum is 3. The title is new, which leaves the
  // number as the only possible duplicate.
  d.VOTNS.NO = int(notes.records()) + 1;
  EXPECT_EQ(notes.tryInsert(), Status::DuplicateKey) << "the count gives 3, which note 3 still holds";

  // The highest number in use is 3, so the result is 4. The gap left by note 2 is not filled.
  const int next = nextStudentNoteNumber(notes);
  EXPECT_EQ(next, 4);
  EXPECT_EQ(d.VOTNS.NO.toInt(), 4) << "the number is put into the buffer";
  EXPECT_EQ(d.VOTNS.HEADER.str(), QStringLiteral("Fresh note")) << "the rest of the buffer is kept";
  {
    // Priming through the auto-numbered key agrees, in any context.
    Context other;
    // The second context has its own record buffer. Priming there leaves the unsaved "Fresh note"
    // in the first buffer untouched for the insert that follows.
    auto& o = dict(other);
    o.Relate.Lexo_Student_Notes.Open();
    o.Access.Lexo_Student_Notes.primeRecord();
    EXPECT_EQ(o.VOTNS.NO.toInt(), next);
    o.Relate.Lexo_Student_Notes.Close();
  }
  ASSERT_EQ(notes.insertDirect(), Status::Ok);
  // Clearing the buffer before the fetch makes sure that the title checked next was read from the
  // file.
  d.VOTNS.clear();
  d.VOTNS.NO = 4;
  ASSERT_EQ(notes.fetch(d.VOTNS.NoKey), Status::Ok);
  EXPECT_EQ(d.VOTNS.HEADER.str(), QStringLiteral("Fresh note"));
  EXPECT_EQ(nextStudentNoteNumber(notes), 5);
  d.Relate.Lexo_Student_Notes.Close();
}

TEST_F(GrammarTables, FileNamesAsTheProceduresBuildThem) {
  // Trailing blanks are cut off, so "17      " gives the same name as "17". A stored name that
  // begins with a colon gets its drive letter put in front.
  test::expectNames({
      {wordTypeFileName(), "C:\\ZVQ_Main\\LexoMain\\WordType.tps"},
      {wordType1FileName("5"), "C:\\ZVQ_Main\\LexoMain\\WordTyp5.tps"},
      {lessonTeacherNotesFileName(12, "3"), "C:\\ZVQ_Main\\LexoBook\\T12N3.NOT"},
      {exerciseTeacherNotesFileName(":\\ZVQ_Main\\LexoMain\\Notes7.tps   "), "C:\\ZVQ_Main\\LexoMain\\Notes7.tps"},
      {studentNotesLogonFileName("42      "), "C:\\ZVQ_Main\\MyLexo\\42.not"},
      {studentNotesFileName("17      ", "1", "2"), "C:\\ZVQ_Main\\MyLexo\\STU17H1L2N.tps"},
  });
}

// Before a lesson is chosen the notes go to the learner's ".not" file, afterwards to the file of
// the lesson's language pair; the same layout serves both in turn.
TEST_F(GrammarTables, OwnNotesFollowTheNameSetBeforeAndAfterALessonIsChosen) {
  // Opening and closing inside the helper lets a changed file name take effect on the next call.
  // The records are counted before the close, while the table is still open.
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
  // Going back to the first name must find the earlier note again, hence 2. A count of 1 would
  // mean that the file had been created anew.
  GLO.F_StudentNotes = studentNotesLogonFileName("17");
  EXPECT_EQ(addNote("back before"), 2);
}

// The word-type file is shared with the translator's tool, whose layout lacks the last field.
// The learner's program converts the file on first open; the tool must still read and write it,
// and its writes must leave the learner's field alone.
TEST_F(GrammarTables, WordTypeFileIsSharedWithTheToolsShorterLayout) {
  const QString localFile = tree.path("ZVQ_Main/LexoMain/WordType.tps");
  // The tool is played by a second file manager with its own buffer and error status. Both are
  // declared before the manager because it works on them, and locals are destroyed in reverse
  // order.
  Lexo_WordTypeV26Record toolBuffer;
  ErrorStatus toolStatus;
  tables::FileManager tool(Lexo_WordTypeV26Table(), toolBuffer, toolStatus, [] { return wordTypeFileName(); });

  // The tool writes the file first, under its own layout.
  tool.open();
  // The values reach the edges of the layout. LAN8M is filled to its full 100 characters and ends
  // at the last byte of the shorter record, and the 29 characters in LAN8J would not fit the 20 of
  // LAN7J. A shifted or shortened column would therefore show after the conversion.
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
  // The conversion can only be tested if the file really starts at version 26, so the test stops
  // here otherwise.
  ASSERT_EQ(test::storedVersion(localFile), 26);

  // The learner's program opens it: the field is added and every value kept.
  d.Relate.Lexo_WordType.Open();
  // Opening alone converts the file: nothing has been written through the learner's table yet, but
  // the stored version is already 27.
  EXPECT_EQ(d.Access.Lexo_WordType.records(), 2);
  EXPECT_EQ(test::storedVersion(localFile), 27);
  // The lower-case code finds "NOU" because RefKey ignores letter case.
  d.VOW.REFERENCE = "nou";
  ASSERT_EQ(d.Access.Lexo_WordType.fetch(d.VOW.RefKey), Status::Ok);
  EXPECT_EQ(d.VOW.WORDSAY1.str(), QStringLiteral("NOU auf Deutsch"));
  EXPECT_EQ(d.VOW.WORDDETAIL.str(), QStringLiteral("NOU described"));
  EXPECT_EQ(d.VOW.LAN8J.str(), QStringLiteral("thirty wide column of block 8"));
  EXPECT_EQ(d.VOW.LAN8M.str(), QString(100, QLatin1Char('m')));
  EXPECT_EQ(d.VOW.Info8.str(), QStringLiteral("memo of language 8"));
  EXPECT_EQ(d.VOW.ShowInDic.toInt(), 0) << "a converted record starts the new field blank";
  // The mark must differ from the 0 left by the conversion, or its loss in the tool's later update
  // would go unnoticed.
  d.VOW.ShowInDic = 1;
  ASSERT_EQ(d.Access.Lexo_WordType.update(), Status::Ok);
  // ShowInDic is not set for this record. It gets its initial value 1 from priming, and the end of
  // the test checks that it was stored.
  d.Access.Lexo_WordType.primeRecord();
  d.VOW.REFERENCE = "ADJ";
  ASSERT_EQ(d.Access.Lexo_WordType.insert(), Status::Ok);
  d.Relate.Lexo_WordType.Close();

  // The tool opens the converted file again, reads it all, and changes one record.
  tool.open();
  // Reading by RefKey gives the codes sorted, so "ADJ" comes first although it was added last, and
  // by the other program.
  tool.setOrder(&toolBuffer.RefKey);
  QStringList codes;
  while (tool.next() == Status::Ok) codes << toolBuffer.REFERENCE.str();
  EXPECT_EQ(codes, (QStringList{"ADJ", "NOU", "VER"}));
  toolBuffer.clear();
  toolBuffer.REFERENCE = "NOU";
  ASSERT_EQ(tool.fetch(toolBuffer.RefKey), Status::Ok);
  EXPECT_EQ(toolBuffer.Info8.str(), QStringLiteral("memo of language 8"));
  // The tool's buffer has no ShowInDic, so this update cannot supply a value for it. The stored
  // byte behind the tool's 5664 bytes has to be kept.
  toolBuffer.WORDSAY2 = "noun";
  ASSERT_EQ(tool.update(), Status::Ok);
  tool.close();
  EXPECT_EQ(test::storedVersion(localFile), 27) << "the tool's open does not turn the file back";

  // The learner's mark survives the tool's update of the same record.
  d.Relate.Lexo_WordType.Open();
  // The buffer is emptied so that the values checked below can only come from the file.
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
  // Neither the conversion nor the switching between the two layouts may show the learner a
  // message.
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
