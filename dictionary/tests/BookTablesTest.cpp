// The book, lesson, exercise-header and lesson-header tables through the per-context dictionary:
// their layouts against the stored record images, their keys, the initial values a primed record
// gets, the rules with the messages they show, and the names of the exercise-header files.
#include "TableDeclarationChecks.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// One rule as the learner meets it: a refused value shows the message with the field text and
// rule text; an accepted value passes.
struct RuleCase {
  // Rule numbers count memos as well as record fields: lesson rule 35 is higher than that table's
  // 33 fields. A number can't be used directly as a position in the record.
  int number;
  const char* field;
  // QVariant lets one list mix text rules such as "P" with numeric rules such as 10000.
  QVariant refused;
  QVariant accepted;
  const char* title;
  // Not owned. Text put together at run time, like the speed lists further down, has to outlive
  // the checkRules call.
  const char* text;
};

// Each rule is tried in two forms: validateFieldServer with true returns LevelNotify and shows a
// message, tryValidateField just returns the level. Callers open the table first, since priming an
// auto-numbered table looks up the next number in it. A failed ASSERT leaves only this helper, so
// the calling test still reaches its Close().
void checkRules(tables::FileManager& manager, const std::vector<RuleCase>& cases, test::MessageBoxWatcher& boxes) {
  tables::Record& r = manager.buffer();
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.field);
    // Priming anew for each case drops the value assigned by the case before, so every case starts
    // from the same initial values.
    manager.primeRecord();
    test::assign(r.field(QLatin1String(c.field)), c.refused);
    ASSERT_EQ(manager.validateFieldServer(c.number, true), LevelNotify);
    // back() on an empty list is undefined, so this has to stop the helper before the two checks
    // below. Boxes of earlier cases remain in the list, which is why only the last one is
    // compared.
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().title, QLatin1String(c.title));
    EXPECT_EQ(boxes.shown().back().text, QString::fromUtf8(c.text));
    test::assign(r.field(QLatin1String(c.field)), c.accepted);
    // This asks about one rule, not the whole record. A primed exercise header whose comprehension
    // option is still blank can therefore pass here for its other fields.
    EXPECT_EQ(manager.tryValidateField(c.number), LevelBenign);
  }
}

class BookTables : public test::DictionaryFixture {
 protected:
  // The order matters: exerciseHeaderFileName() builds its result from the drive and user folder
  // globals, so the folder is set up before that call. The other two names are plain literals on
  // the same drive and folder.
  void SetUp() override {
    DictionaryFixture::SetUp();
    useUserFolderOnDriveC();
    GLO.F_Lexo_BookTitle = "C:\\ZVQ_Main\\LexoMain\\BookTit.tps";
    GLO.F_Lexo_BookLesson = "C:\\ZVQ_Main\\LexoMain\\BookLes.tps";
    GLO.F_ExerciseMasterHeader = exerciseHeaderFileName();
  }
};

TEST_F(BookTables, LayoutsMatchTheStoredRecordImages) {
  // Probes give name, byte offset and type. The last probe of each table also ties the offsets to
  // the record length: MAIC:Active is a BYTE at 2818, giving 2819 bytes, and VOHC:LASTUPDATE is a
  // four-byte LONG at 1392, giving 1396. Memos are sized separately because their text is not part
  // of these record bytes.
  const test::TableLayout cases[] = {
      {.decl = Lexo_BookTitleTable(),
       .bytes = 2819, .fields = 71, .memos = 24,
       .probes = {{"MAIC:BookNo", 0, "SHORT"},
                  {"MAIC:LINK", 122, "BYTE"},
                  {"MAIC:INFOA", 923, "STRING(200)"},
                  {"MAIC:LAN1", 2523, "BYTE"},
                  {"MAIC:IMAGEDIRECT", 2602, "CSTRING(20)"},
                  {"MAIC:FRONTPHOTOOPTION", 2627, "STRING(1)"},
                  {"MAIC:COPYRIGHTOWNER:", 2658, "STRING(30)"},
                  {"MAIC:AUTHORSIGNATURE", 2758, "CSTRING(60)"},
                  {"MAIC:Active", 2818, "BYTE"}},
       .memoSizes = {{"MAIC:FrontPageTextBottomA", 1000}, {"MAIC:FrontPreambleH", 5000}, {"MAIC:FrontIntroH", 1000}}},
      {.decl = Lexo_BookLessonTable(),
       .bytes = 1396, .fields = 33, .memos = 5,
       .probes = {{"VOHC:NUMBER", 0, "SHORT"},
                  {"VOHC:BOOKLESSONSORTORDER", 6, "BYTE"},
                  {"VOHC:COMBISUBHEADER", 127, "CSTRING(120)"},
                  {"VOHC:IMAGEDISPLAY", 697, "STRING(1)"},
                  {"VOHC:PICTURETITLE", 1301, "STRING(80)"},
                  {"VOHC:LEARNLEVEL", 1383, "STRING(1)"},
                  {"VOHC:LASTUPDATE", 1392, "LONG"}},
       .memoSizes = {{"VOHC:About", 500}, {"VOHC:PicturebookTeacherComment", 1000}}},
      {.decl = ExerciseMasterHeaderTable(),
       .bytes = 838, .fields = 74, .memos = 10,
       .probes = {{"HEAD:NUMBER", 0, "SHORT"},
                  {"HEAD:GramLink", 5, "STRING(3)"},
                  {"HEAD:StoryNumber", 9, "SHORT"},
                  {"HEAD:FileNameF", 339, "STRING(34)"},
                  {"HEAD:FileNameNotes", 373, "CSTRING(50)"},
                  {"HEAD:TimeToDoExercise", 795, "SHORT"},
                  {"HEAD:DELAYTIME", 834, "SHORT"},
                  {"HEAD:EXACTIVE", 837, "BYTE"}},
       .memoSizes = {{"HEAD:Instruction", 1000}, {"HEAD:Instruction8", 1000}, {"HEAD:ComprehensionText", 2000}}},
  };
  for (const test::TableLayout& c : cases) test::expectLayout(c);
  EXPECT_EQ(d.MAIC.COPYRIGHTOWNER.slot(), Lexo_BookTitleTable().slotOf("MAIC:COPYRIGHTOWNER:"));
}

TEST_F(BookTables, KeysAsRegistered) {
  // A plus sign marks an ascending component. OPT keeps records with a blank key value out of the
  // key, NOCASE ignores letter case, and DUP admits equal values where unique refuses them. Only
  // the unique book number is auto-numbered; titles and lecturers may repeat.
  test::expectKeys(Lexo_BookTitleTable(),
                   {{"MAIC:HeadNoKey", "+MAIC:BookNo | unique, OPT, NOCASE, auto-numbered"},
                    {"MAIC:HeadNameKey", "+MAIC:BOOKTITLE | DUP, OPT, NOCASE"},
                    {"MAIC:LECTURERKEY", "+MAIC:LECTURER | DUP, OPT, NOCASE, registered as \"by Lecturer\""},
                    {"MAIC:LINKKEY", "+MAIC:LINK | DUP, OPT, NOCASE, registered as \"by Link\""}});
  // No lesson key is unique or auto-numbered, so the caller has to supply the lesson number.
  // BookToLesson has two components, which lists the lessons of one book together and in their
  // position order.
  test::expectKeys(Lexo_BookLessonTable(),
                   {{"VOHC:NoKey", "+VOHC:NUMBER | DUP, OPT, NOCASE"},
                    {"VOHC:BookNoKey", "+VOHC:BookNo | DUP, OPT, NOCASE"},
                    {"VOHC:SubThemeKey", "+VOHC:SUBTHEMENUMBER | DUP, OPT, NOCASE"},
                    {"VOHC:CombiNameKey", "+VOHC:COMBINAME | DUP, OPT, NOCASE"},
                    {"VOHC:SORTALPHAKEY", "+VOHC:LESSONHEADER | DUP, OPT, NOCASE, registered as \"Alphabetic\""},
                    {"VOHC:SORTLESSONKEY", "+VOHC:BOOKLESSONSORTORDER | DUP, OPT, NOCASE, registered as \"by Book Lesson\""},
                    {"VOHC:DATEKEY", "+VOHC:LASTUPDATE | DUP, OPT, NOCASE, registered as \"by Date\""},
                    {"VOHC:BookToLesson", "+VOHC:BookNo +VOHC:BOOKLESSONSORTORDER | DUP, OPT, NOCASE"}});
  test::expectKeys(ExerciseMasterHeaderTable(),
                   {{"HEAD:HEADNOKEY", "+HEAD:NUMBER | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""},
                    {"HEAD:HEADERKEY", "+HEAD:HEADER | DUP, OPT, NOCASE, registered as \"by Name / Topic\""},
                    {"HEAD:DESCRIPTIONKEY", "+HEAD:TITLE | DUP, OPT, NOCASE, registered as \"by Description\""},
                    {"HEAD:STORYNUMBERKEY", "+HEAD:StoryNumber | DUP, OPT, NOCASE, registered as \"by Storynumber\""}});
  // The names come from the globals assigned in SetUp, so these checks show that each declaration
  // reads its own global. The third one also covers the path made by exerciseHeaderFileName().
  EXPECT_EQ(fileNameOf(Lexo_BookTitleTable()), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\BookTit.tps"));
  EXPECT_EQ(fileNameOf(Lexo_BookLessonTable()), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\BookLes.tps"));
  EXPECT_EQ(fileNameOf(ExerciseMasterHeaderTable()), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\EXHead.tps"));
}

TEST_F(BookTables, RulesRefuseWithTheirMessages) {
  // The three tables are opened and closed one after the other, each around its own batch of
  // cases, while the message watcher is shared by all of them.
  d.Relate.Lexo_BookTitle.Open();
  // The stored codes are the initials of the listed words, not of the field text: "P" is refused
  // although the text speaks of Portrait, because the list holds Rectangular and Sideways. The
  // lower-case "m" shows that letter case counts in rules, unlike in the NOCASE keys. A blank
  // photo option is refused too.
  checkRules(d.Access.Lexo_BookTitle,
             {
                 {60, "MAIC:IMAGEPICTUREBOOKDISPLAY", "P", "R", "Value Error",
                  "The value of Portrait or Landscape must be in the list : 'Rectangular','Sideways'."},
                 {61, "MAIC:LEARNLEVEL", "m", "A", "Value Error",
                  "The value of Learner Target Level must be in the list : "
                  "'Mixed','Beginner','Intermediate','Advanced'."},
                 {65, "MAIC:FRONTPHOTOOPTION", "", "D", "Value Error",
                  "The value of Foto and text display option for front page must be in the list : "
                  "'None','Full','Centre','Diag'."},
             },
             boxes);
  d.Relate.Lexo_BookTitle.Close();

  d.Relate.Lexo_BookLesson.Open();
  // Both ends of the range belong to it: 0 and 10000 are refused, 1 and 9999 pass. The same rule
  // number appears twice so that each end gets its own refused and accepted pair.
  checkRules(d.Access.Lexo_BookLesson,
             {
                 {1, "VOHC:NUMBER", 0, 1, "Range Error", "The value of Lesson Number in Book must be in range 1 .. 9999."},
                 {1, "VOHC:NUMBER", 10000, 9999, "Range Error",
                  "The value of Lesson Number in Book must be in range 1 .. 9999."},
                 {35, "VOHC:LEARNLEVEL", "X", "I", "Value Error",
                  "The value of Learner Target Level must be in the list : "
                  "'Mixed','Beginner','Intermediate','Advanced'."},
             },
             boxes);
  d.Relate.Lexo_BookLesson.Close();

  d.Relate.ExerciseMasterHeader.Open();
  // LESSONTYPE stores a number that counts through the seven listed names from 1, so 7 passes
  // while 0 and 8 are refused. The other rules here compare single letters exactly, which is why
  // "h" fails for TYPE and "s" for ImageDisplay.
  checkRules(d.Access.ExerciseMasterHeader,
             {
                 {3, "HEAD:TYPE", "h", "E", "Value Error",
                  "The value of Exercise / Multiple Choice / Hybrid / Test / Presentation : Default=Exercise must be "
                  "in the list : 'Exercise','Multiple','Hybrid','Test','Present'."},
                 {4, "HEAD:LESSONTYPE", 8, 7, "Value Error",
                  "The value of Select Lesson Link Type: Basic / Storybook etc must be in the list : "
                  "'Basic','Story','Dialogue','Comprehension','Movie','Presentation','Notes'."},
                 {4, "HEAD:LESSONTYPE", 0, 1, "Value Error",
                  "The value of Select Lesson Link Type: Basic / Storybook etc must be in the list : "
                  "'Basic','Story','Dialogue','Comprehension','Movie','Presentation','Notes'."},
                 {20, "HEAD:COMPREHENSIONSOUNDTEXT", "", "B", "Value Error",
                  "The value of Sound and Text option for comprehension must be in the list : 'Read','Hear','Both'."},
                 {25, "HEAD:MOVIESELECT", "X", "P", "Value Error",
                  "The value of Exercise, Presentation, Both must be in the list : 'Exercise','Presentation','Both'."},
                 {29, "HEAD:ImageDisplay", "s", "R", "Value Error",
                  "The value of HEAD:ImageDisplay must be in the list : 'Rectangular','Sideways'."},
                 {32, "HEAD:USESOUND", "B", "I", "Value Error",
                  "The value of Select direct Recorded or Import Soundfile must be in the list : 'Recorded','Import'."},
             },
             boxes);
  // A primed header fails one rule: its comprehension option has no initial value.
  d.Access.ExerciseMasterHeader.primeRecord();
  // tryInsert checks the rules before it stores anything, so the blank option from rule 20 is
  // enough to turn the whole record away.
  EXPECT_EQ(d.Access.ExerciseMasterHeader.tryInsert(), Status::RuleFailed);
  // The buffer keeps its contents after a refused insert. Setting the one failing field is enough
  // for the second attempt, with no new priming in between.
  d.HEAD.COMPREHENSIONSOUNDTEXT = "R";
  EXPECT_EQ(d.Access.ExerciseMasterHeader.tryInsert(), Status::Ok);
  d.Relate.ExerciseMasterHeader.Close();
}

TEST_F(BookTables, PrimedExerciseHeaderTakesTheStoredDefaults) {
  // PrimedRecord takes the place of the Open and primeRecord calls made in the other tests. It is
  // a named variable because the table has to stay in use until the last check; an unnamed
  // temporary would be destroyed at the end of this statement.
  const test::PrimedRecord primed(d.Relate.ExerciseMasterHeader);
  auto& h = d.HEAD;
  EXPECT_EQ(h.NUMBER.toInt(), 1);
  // "H" is one of the values rule 3 accepts, so this default does not stand in the way of an
  // insert.
  EXPECT_EQ(h.TYPE.str(), QStringLiteral("H")) << "not the Exercise its field text names";
  EXPECT_EQ(h.LESSONTYPE.toInt(), 1);
  for (auto time : {h.TimeToDoExercise, h.TIMETODOMULTI, h.TIMETODOMULTISOUND}) EXPECT_EQ(time.toInt(), 500);
  // A BYTE ends at 255 and couldn't hold 6000, while a SHORT reaches 32767. A narrower declaration
  // would lose part of the value.
  EXPECT_EQ(h.DELAYTIME.toInt(), 6000) << "a SHORT holds it whole";
  EXPECT_EQ(h.TIMEPERQUESTIONMULTI.toInt(), 10);
  EXPECT_EQ(h.TIMEPERQUESTIONMULTISOUND.toInt(), 20);
  EXPECT_EQ(h.TIMEEXERCISEOVER.toInt(), 20);
  EXPECT_EQ(h.MOVIESELECT.str(), QStringLiteral("E"));
  EXPECT_EQ(h.ImageDisplay.str(), QStringLiteral("S"));
  EXPECT_EQ(h.USESOUND.str(), QStringLiteral("R"));
  EXPECT_EQ(h.DoAll.toInt(), 1);
  EXPECT_EQ(h.OnlyDo.toInt(), 10);
  EXPECT_EQ(h.BOTH.toInt(), 1);
  EXPECT_EQ(h.HYBRID.toInt(), 0);
  EXPECT_EQ(h.EXACTIVE.toInt(), 1);
  EXPECT_EQ(h.Active.toInt(), 0) << "the grammar menu's flag has no initial value";
  // The blank is deliberate test data for callers to know about: rule 20 refuses it, so code that
  // primes a header must choose "R", "H" or "B" before inserting.
  EXPECT_EQ(h.COMPREHENSIONSOUNDTEXT.str(), QString());
}

TEST_F(BookTables, PrimedBookTakesTheNextFreeNumberAndItsPrintOptions) {
  d.Relate.Lexo_BookTitle.Open();
  d.Access.Lexo_BookTitle.primeRecord();
  // The file is still empty, so numbering starts at 1.
  EXPECT_EQ(d.MAIC.BookNo.toInt(), 1);
  EXPECT_EQ(d.MAIC.IMAGEPICTUREBOOKDISPLAY.str(), QStringLiteral("S"));
  EXPECT_EQ(d.MAIC.LEARNLEVEL.str(), QStringLiteral("M"));
  EXPECT_EQ(d.MAIC.FRONTPHOTOOPTION.str(), QStringLiteral("N"));
  EXPECT_EQ(d.MAIC.SHOWCOMPREHENSION.toInt(), 1);
  EXPECT_EQ(d.MAIC.SHOWTEACHER.toInt(), 0);
  EXPECT_EQ(d.MAIC.PRINT3.toInt(), 1);
  EXPECT_EQ(d.MAIC.LANALL.toInt(), 0);
  EXPECT_EQ(d.MAIC.Active.toInt(), 1);
  // A caller may replace the number given by priming, and the insert below keeps the replacement.
  d.MAIC.BookNo = 7;
  d.MAIC.BOOKTITLE = "Erste Schritte";
  ASSERT_EQ(d.Access.Lexo_BookTitle.insert(), Status::Ok);
  d.Access.Lexo_BookTitle.primeRecord();
  // Numbering continues after the highest stored number and does not fill gaps: with only book 7
  // in the file the next number is 8, although 1 to 6 are unused.
  EXPECT_EQ(d.MAIC.BookNo.toInt(), 8);
  // Overwriting the primed 8 with 7 makes the buffer collide with the stored book in the unique
  // HeadNoKey. The insert reports DuplicateKey, which is a different result from a failed rule.
  d.MAIC.BookNo = 7;
  EXPECT_EQ(d.Access.Lexo_BookTitle.tryInsert(), Status::DuplicateKey) << "one record per book number";

  // Clearing first makes the fetch prove something: the title can then come only from the file.
  // The key component is set after the clear, because fetch searches for the value standing in the
  // buffer.
  d.MAIC.clear();
  d.MAIC.BookNo = 7;
  ASSERT_EQ(d.Access.Lexo_BookTitle.fetch(d.MAIC.HeadNoKey), Status::Ok);
  EXPECT_EQ(d.MAIC.BOOKTITLE.str(), QStringLiteral("Erste Schritte"));
  d.Relate.Lexo_BookTitle.Close();
  // The path under drive C is redirected into the test's own folder tree, where the file is looked
  // for.
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/BookTit.tps")));
}

TEST_F(BookTables, LessonsShareAPositionAndBlankOnesStayOutOfTheBookKey) {
  d.Relate.Lexo_BookLesson.Open();
  d.Access.Lexo_BookLesson.primeRecord();
  EXPECT_EQ(d.VOHC.LEARNLEVEL.str(), QStringLiteral("M"));
  // Zero lies outside the range 1 to 9999 of rule 1, so a primed lesson can't be stored until the
  // caller gives it a number.
  EXPECT_EQ(d.VOHC.NUMBER.toInt(), 0) << "the lesson number is not numbered by the manager";
  // Priming inside the helper fills LEARNLEVEL with "M", which rule 35 needs, so the outcome
  // depends only on the four arguments. tryInsert hands back the status for the caller to compare,
  // refusals included.
  auto addLesson = [&](int number, int book, int position, int header) {
    d.Access.Lexo_BookLesson.primeRecord();
    d.VOHC.NUMBER = number;
    d.VOHC.BookNo = book;
    d.VOHC.BOOKLESSONSORTORDER = position;
    d.VOHC.SUBTHEMENUMBER = header;
    return d.Access.Lexo_BookLesson.tryInsert();
  };
  EXPECT_EQ(addLesson(1, 2, 3, 40), Status::Ok);
  EXPECT_EQ(addLesson(2, 2, 3, 41), Status::Ok) << "two lessons of a book may share a position";
  // This lesson has neither book nor position, but its sub-theme 42 is set. The counts below use
  // that difference between the two keys.
  EXPECT_EQ(addLesson(3, 0, 0, 42), Status::Ok);
  EXPECT_EQ(addLesson(0, 2, 4, 43), Status::RuleFailed) << "lesson number 0 is refused without a message";

  // Four inserts were tried and one was refused, which leaves lessons 1, 2 and 3.
  EXPECT_EQ(d.Access.Lexo_BookLesson.records(), 3);
  EXPECT_EQ(test::recordsInKey(d.Access.Lexo_BookLesson, d.VOHC.BookToLesson), 2) << "book 0 at position 0 is left out";
  // Sub-themes 40, 41 and 42 are all non-zero, so this OPT key holds every stored lesson. Leaving
  // a record out is decided for each key by itself.
  EXPECT_EQ(test::recordsInKey(d.Access.Lexo_BookLesson, d.VOHC.SubThemeKey), 3);

  d.VOHC.clear();
  d.VOHC.SUBTHEMENUMBER = 42;
  // Lesson 3 is missing from BookToLesson but is still reached through another key.
  ASSERT_EQ(d.Access.Lexo_BookLesson.fetch(d.VOHC.SubThemeKey), Status::Ok);
  EXPECT_EQ(d.VOHC.NUMBER.toInt(), 3);
  d.VOHC.clear();
  d.VOHC.BookNo = 0;
  d.VOHC.BOOKLESSONSORTORDER = 0;
  // Lesson 3 is stored with exactly these two values, yet the search can't find it, because OPT
  // kept it out of this key. Code that wants lessons without a book has to read them another way.
  EXPECT_EQ(d.Access.Lexo_BookLesson.fetch(d.VOHC.BookToLesson), Status::NotFound);
  d.Relate.Lexo_BookLesson.Close();
  // Neither the refused lesson 0 nor the failed search above brought up a message.
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(BookTables, ExerciseHeaderFilesOfLessonsAndOfTheGrammarTutor) {
  GLO.D_DataPath = "D";
  // Trailing blanks stand for a fixed-length text. They must be trimmed before the rest is
  // appended: "D" plus ":\ZVQ_Main" plus the folder and file name gives the path expected below.
  // The language code in the third check is not trimmed and leaves a blank in the name.
  GLO.UserDir = ":\\ZVQ_Main   ";
  EXPECT_EQ(exerciseHeaderFileName(), QStringLiteral("D:\\ZVQ_Main\\LexoMain\\EXHead.tps"));
  EXPECT_EQ(grammarExerciseFileName("2"), QStringLiteral("D:\\ZVQ_Main\\LexoMain\\GramExe2.tps"));
  EXPECT_EQ(grammarExerciseFileName(GLO.LanguageLearn), QStringLiteral("D:\\ZVQ_Main\\LexoMain\\GramExe .tps"))
      << "a blank code stays one blank";

  // One layout on two files in turn: the grammar file of learn language 3, then the lessons' file.
  GLO.D_DataPath = "C";
  // The global decides which file the next Open uses, so it is changed only while the table is
  // closed. All three openings below follow that order.
  GLO.F_ExerciseMasterHeader = grammarExerciseFileName("3");
  d.Relate.ExerciseMasterHeader.Open();
  d.Access.ExerciseMasterHeader.primeRecord();
  // Without this value rule 20 would refuse the insert.
  d.HEAD.COMPREHENSIONSOUNDTEXT = "R";
  d.HEAD.GramLink = "PRP";
  ASSERT_EQ(d.Access.ExerciseMasterHeader.insert(), Status::Ok);
  d.Relate.ExerciseMasterHeader.Close();
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/GramExe3.tps")));

  GLO.F_ExerciseMasterHeader = exerciseHeaderFileName();
  d.Relate.ExerciseMasterHeader.Open();
  // The header just stored must not show up here. A count of 1 would mean that Open had ignored
  // the changed global and gone back to the grammar file.
  EXPECT_EQ(d.Access.ExerciseMasterHeader.records(), 0) << "the lessons' file is a different file";
  d.Relate.ExerciseMasterHeader.Close();
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/EXHead.tps")));

  GLO.F_ExerciseMasterHeader = grammarExerciseFileName("3");
  d.Relate.ExerciseMasterHeader.Open();
  d.HEAD.clear();
  // Number 1 was given by priming in the empty grammar file. Finding it again with its GramLink
  // shows that the record survived closing and the switch to the other file.
  d.HEAD.NUMBER = 1;
  ASSERT_EQ(d.Access.ExerciseMasterHeader.fetch(d.HEAD.HEADNOKEY), Status::Ok);
  EXPECT_EQ(d.HEAD.GramLink.str(), QStringLiteral("PRP"));
  d.Relate.ExerciseMasterHeader.Close();
}

// ---------------------------------------------------------------------------------------------

class SubThemeTable : public test::DictionaryFixture {
 protected:
  // Only this one file name is needed, and it is a literal, so no folder set-up comes before it.
  void SetUp() override {
    DictionaryFixture::SetUp();
    GLO.F_Lexo_SubTheme = "C:\\ZVQ_Main\\LexoMain\\LexoHead.tps";
  }
};

TEST_F(SubThemeTable, LayoutMatchesTheStoredRecordImage) {
  // The 24 flash settings are single bytes in one run from offset 5820 to 5843, and 5843 - 5820 +
  // 1 = 24. The last probe, a BYTE at 5916, closes the record at 5917 bytes.
  test::expectLayout({.decl = Lexo_SubThemeTable(),
                      .bytes = 5917, .fields = 172, .memos = 83,
                      .probes = {{"VOH:NUMBER", 0, "SHORT"},
                                 {"VOH:COMBINAME", 6, "CSTRING(120)"},
                                 {"VOH:SUBHEADERSTUSHOW8", 866, "CSTRING(30)"},
                                 {"VOH:ImageDisplay", 1896, "STRING(1)"},
                                 {"VOH:IMAGEPICTUREBOOK", 1899, "CSTRING(100)"},
                                 {"VOH:PICTUREBOOKPICINSTH", 3260, "STRING(40)"},
                                 {"VOH:DIASUBTITLEH", 5580, "STRING(60)"},
                                 {"VOH:LEARNLEVEL", 5797, "STRING(1)"},
                                 {"VOH:TENDATEBLOCK", 5809, "LONG"},
                                 {"VOH:FlashImageAnswer", 5820, "BYTE"},
                                 {"VOH:FlashRandomF", 5843, "BYTE"},
                                 {"VOH:UNITUSED", 5863, "STRING(20)"},
                                 {"VOH:TRANSLATOREXPORT", 5916, "BYTE"}},
                      .memoSizes = {{"VOH:About1", 500},
                                    {"VOH:LearnMethod8", 1000},
                                    {"VOH:TeacherComment", 1000},
                                    {"VOH:Message10", 1000}}});
  // SORTORDERKEY is the only key here without OPT, so a header with display order 0 stays listed
  // in it. The counts in the last test of this class depend on that.
  test::expectKeys(Lexo_SubThemeTable(),
                   {{"VOH:RefNO", "+VOH:NUMBER | unique, OPT, NOCASE, auto-numbered"},
                    {"VOH:THEMEKEY", "+VOH:THEMENO | DUP, OPT, NOCASE, registered as \"Main Theme Link key\""},
                    {"VOH:MainHead", "+VOH:COMBINAME | DUP, OPT, NOCASE"},
                    {"VOH:SubHead", "+VOH:COMBISUBHEADER | DUP, OPT, NOCASE"},
                    {"VOH:SORTORDERKEY", "+VOH:SUBTHEMESORTORDER | DUP, NOCASE, registered as \"by Display Order\""}});
}

TEST_F(SubThemeTable, PrimedHeaderTakesTheStoredDefaults) {
  const test::PrimedRecord primed(d.Relate.Lexo_SubTheme);
  auto& h = d.VOH;
  EXPECT_EQ(h.NUMBER.toInt(), 1);
  EXPECT_EQ(h.ImageDisplay.str(), QStringLiteral("S"));
  EXPECT_EQ(h.IMAGEPICTUREBOOKDISPLAY.str(), QStringLiteral("S"));
  EXPECT_EQ(h.LEARNLEVEL.str(), QStringLiteral("M"));
  EXPECT_EQ(h.TestSelectOptions.str(), QStringLiteral("1"));
  EXPECT_EQ(h.TESTANSWERTYPE.str(), QStringLiteral("W"));
  EXPECT_EQ(h.USELANGUAGEMESSAGES.str(), QStringLiteral("H"));
  EXPECT_EQ(h.WORDSASKOPTION.str(), QStringLiteral("A"));
  EXPECT_EQ(h.WORDSINUNIT.toInt(), 10);
  EXPECT_EQ(h.WORDSINTEST.toInt(), 0);
  EXPECT_EQ(h.FLASHDELAY.toInt(), 5);
  EXPECT_EQ(h.ANSWERSPEED.toInt(), 1);
  EXPECT_EQ(h.TENIMAGEON.toInt(), 1);
  EXPECT_EQ(h.REPEATFLASH.toInt(), 1);
  EXPECT_EQ(h.FlashImageAnswer.toInt(), 10);
  EXPECT_EQ(h.FlashImageWrite.toInt(), 15);
  // Field names are put together from the mode, for example "VOH:Flash" + "Home" + "Answer". The
  // image mode is checked on its own because its answer and write values are 10 and 15 instead of
  // 5 and 10. Seven modes with three fields each, plus the three image fields, make the 24 flash
  // settings.
  for (const char* mode : {"ToLearn", "Home", "DictateHome", "DictateToLearn", "Scramble", "Random", "RandomF"}) {
    const QString name = QStringLiteral("VOH:Flash") + QLatin1String(mode);
    EXPECT_EQ(h.field(name + QStringLiteral("Answer")).toInt(), 5) << mode;
    EXPECT_EQ(h.field(name + QStringLiteral("Write")).toInt(), 10) << mode;
    EXPECT_EQ(h.field(name).toInt(), 5) << mode;
  }
  EXPECT_EQ(h.FlashImage.toInt(), 5);
  // Zero means that no rule failed; it can't be mistaken for a rule, since their numbers start at
  // 1.
  EXPECT_EQ(d.Access.Lexo_SubTheme.firstFailingRule(), 0) << "a primed header passes every rule";
  ASSERT_EQ(d.Access.Lexo_SubTheme.insert(), Status::Ok);
  d.Access.Lexo_SubTheme.primeRecord();
  // h refers to the table's live record, so it shows the new number after priming without being
  // taken again.
  EXPECT_EQ(h.NUMBER.toInt(), 2);
}

TEST_F(SubThemeTable, RulesRefuseWithTheirMessages) {
  const char* const levels = "'Mixed','Beginner','Intermediate','Advanced'";
  // This list already ends with its full stop, while levels has none and gets one added where the
  // level text is built.
  const QString speeds = QStringLiteral("'Slow','Medium','Fast','Very Fast','Lightning'.");
  // The three std::string variables own the bytes that the cases point to through c_str(), so they
  // must live until checkRules returns. toStdString() writes UTF-8, the encoding checkRules reads
  // back.
  const std::string answerSpeed =
      ("The value of Game  Answer Speed setting - where no levels use AnswerSlow must be in the list : " + speeds).toStdString();
  const std::string flashSpeed =
      ("The value of Display Speed Setting i.e. flashcards - where no levels use FlashSlow must be in the list : " + speeds)
          .toStdString();
  const std::string level = std::string("The value of Learner Target Level must be in the list : ") + levels + ".";
  d.Relate.Lexo_SubTheme.Open();
  // Upper limits are tested at their edge: option "8" fails and "7" passes for seven names, speed
  // 6 fails and 5 passes for five names, and 101 fails where 100 passes.
  checkRules(d.Access.Lexo_SubTheme,
             {
                 {1, "VOH:NUMBER", 10000, 9999, "Range Error",
                  "The value of Number of the Sub-Theme must be in range 1 .. 9999."},
                 {96, "VOH:ImageDisplay", "r", "R", "Value Error",
                  "The value of VOH:ImageDisplay must be in the list : 'Rectangular','Sideways'."},
                 {101, "VOH:IMAGEPICTUREBOOKDISPLAY", "", "R", "Value Error",
                  "The value of Portrait or Landscape must be in the list : 'Rectangular','Sideways'."},
                 {185, "VOH:LEARNLEVEL", "m", "B", "Value Error", level.c_str()},
                 {194, "VOH:TestSelectOptions", "8", "7", "Value Error",
                  "The value of VOH:TestSelectOptions must be in the list : 'Flash Image','Flash ToLearn',"
                  "'Flash Home','Dictate Home','Dictate ToLearn','Scramble','Random'."},
                 {195, "VOH:TESTANSWERTYPE", "X", "T", "Value Error",
                  "The value of Write or Select Multiple Choice or Test 10 must be in the list : "
                  "'Write','Multiple','Ten'."},
                 {197, "VOH:ANSWERSPEED", 6, 5, "Value Error", answerSpeed.c_str()},
                 {198, "VOH:FLASHSPEED", 0, 1, "Value Error", flashSpeed.c_str()},
                 {217, "VOH:FlashHome", 101, 100, "Range Error",
                  "The value of VOH:FlashHome must be in range 0 .. 100."},
                 {230, "VOH:USELANGUAGEMESSAGES", "X", "L", "Value Error",
                  "The value of Use messages from this language in gameplay must be in the list : 'Home','Learn'."},
                 {231, "VOH:WORDSASKOPTION", "a", "U", "Value Error",
                  "The value of How are words asked during test? All / Units must be in the list : 'All','Units'."},
             },
             boxes);

  // The 24 flash values are rules 199 to 222 in record order, each with its own name as field text.
  const auto& fields = Lexo_SubThemeTable().fields;
  for (int number = 199; number <= 222; ++number) {
    // Subtracting 73 turns a rule number into a position in the record, and one more makes it a
    // zero-based index: rule 199 gives 125 and rule 222 gives 148. Adding or moving fields or
    // memos ahead of this block changes the offset; the two name checks after the loop pin both
    // ends.
    const QString name = fields[size_t(number - 73 - 1)].name;
    SCOPED_TRACE(qPrintable(name));
    d.Access.Lexo_SubTheme.primeRecord();
    d.VOH.field(name) = 101;
    // A primed header passes every rule, so the first failure must be the one field set to 101.
    // This ties each rule number to its field.
    EXPECT_EQ(d.Access.Lexo_SubTheme.firstFailingRule(), number);
    EXPECT_EQ(d.Access.Lexo_SubTheme.validateFieldServer(number, true), LevelNotify);
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("The value of %1 must be in range 0 .. 100.").arg(name));
    // The refused side was one above the top; this takes the bottom edge, which belongs to the
    // range.
    d.VOH.field(name) = 0;
    EXPECT_EQ(d.Access.Lexo_SubTheme.tryValidateField(number), LevelBenign);
  }
  EXPECT_EQ(fields[size_t(199 - 73 - 1)].name, QStringLiteral("VOH:FlashImageAnswer"));
  EXPECT_EQ(fields[size_t(222 - 73 - 1)].name, QStringLiteral("VOH:FlashRandomF"));
  d.Relate.Lexo_SubTheme.Close();
}

TEST_F(SubThemeTable, DisplayOrderZeroStaysInItsKeyThemeZeroDoesNot) {
  d.Relate.Lexo_SubTheme.Open();
  // The title serves only to recognise a header later. Numbers are left to priming, so the three
  // headers become 1, 2 and 3.
  auto addHeader = [&](int theme, int order, const char* title) {
    d.Access.Lexo_SubTheme.primeRecord();
    d.VOH.THEMENO = theme;
    d.VOH.SUBTHEMESORTORDER = order;
    d.VOH.HEADERSTUSHOW2 = title;
    return d.Access.Lexo_SubTheme.insert();
  };
  ASSERT_EQ(addHeader(0, 0, "At the market"), Status::Ok);
  ASSERT_EQ(addHeader(4, 0, "At the station"), Status::Ok);
  ASSERT_EQ(addHeader(4, 2, "At the doctor's"), Status::Ok);
  EXPECT_EQ(test::recordsInKey(d.Access.Lexo_SubTheme, d.VOH.SORTORDERKEY), 3) << "the one key without OPT";
  // Theme 0 is left out by OPT, and both headers of theme 4 are kept because the key allows
  // duplicates.
  EXPECT_EQ(test::recordsInKey(d.Access.Lexo_SubTheme, d.VOH.THEMEKEY), 2);

  d.VOH.clear();
  d.VOH.NUMBER = 2;
  ASSERT_EQ(d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO), Status::Ok);
  // Number 2 belongs to the second header added, which also confirms the numbering.
  EXPECT_EQ(d.VOH.HEADERSTUSHOW2.str(), QStringLiteral("At the station"));
  d.VOH.NUMBER = 9;
  EXPECT_EQ(d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO), Status::NotFound);
  d.Relate.Lexo_SubTheme.Close();
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/LexoHead.tps")));
  // The search for the unused number 9 reports its result by status alone.
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
