// The word tables through the per-context dictionary: layouts against the stored record images,
// keys and rules as declared, what a primed record holds, the list-number and word-type rules,
// word pairs that differ only in case, the don't-know list keeping lessons past 255 apart, the
// own vocabulary's numbering up to its 250 words, and the names of the word-list files.
#include "TableDeclarationChecks.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// Checks the word-list tables from their declarations down to stored rows, through one per-context
// dictionary. SetUp points the file-name globals into the test tree. Tests then open a table
// through its relation manager, put values in the shared record buffer and insert or fetch through
// the access manager. That buffer outlives single calls, so tests clear or prime it before relying
// on its contents. Messages are collected in boxes over a whole test, so a count or an empty list
// covers what came before it as well.
class VocabularyTables : public test::DictionaryFixture {
 protected:
  // The base fixture runs first because the assignments build on the context and data tree it
  // prepares. The names have to be in place before a table is opened, since each of these
  // declarations takes its file name from a global. The transfer table gets no name here; the test
  // that opens it supplies one.
  void SetUp() override {
    DictionaryFixture::SetUp();
    useUserFolderOnDriveC();
    // List 7 gives PHRA7.tps, the file the priming test later expects on disk.
    GLO.F_LEXOUNLIMITED = wordListFileName(WordListFile::LessonPhrases, 7);
    // Student 17 with 1 and 2 gives STU17H1L2V.tps under MyLexo.
    GLO.F_LexoOwn = lexoOwnFileName("17", "1", "2");
    GLO.F_Lexo_StuDontKnow = "C:\\ZVQ_Main\\MyLexo\\17.voc";
    GLO.F_Askews = "C:\\ZVQ_Main\\LexoMain\\Askew.tps";
  }

  // Adds own words numbered by `numbers`, each its own word pair, in one transaction.
  void addOwnWords(const std::vector<int>& numbers) {
    // The helper opens and closes the table itself, so a caller that goes on working with the
    // table opens it again afterwards.
    d.Relate.Lexo_Own.Open();
    ASSERT_TRUE(d.Access.Lexo_Own.beginTransaction());
    for (int n : numbers) {
      // Priming comes before the assignments because it fills the buffer, the automatic number
      // included. Setting ExerciseNO first would lose the requested number.
      d.Access.Lexo_Own.primeRecord();
      d.VMEIN.ExerciseNO = n;
      // The number is part of both texts, so 5 gives Wort5 and word5. The pairs have to differ
      // because the key over both sentences is unique, while the key on the number accepts
      // duplicates.
      d.VMEIN.Sentence1 = QStringLiteral("Wort%1").arg(n);
      d.VMEIN.Sentence2 = QStringLiteral("word%1").arg(n);
      ASSERT_EQ(d.Access.Lexo_Own.insert(), Status::Ok) << n;
    }
    ASSERT_TRUE(d.Access.Lexo_Own.commit());
    d.Relate.Lexo_Own.Close();
  }
};

// Each table as its declaration must read: the record image, probes spread over it, every key in
// order and every rule in order.
TEST_F(VocabularyTables, DeclarationsMatchTheStoredFiles) {
  // Probes give a field's name, byte offset and type, and the last ones tie the offsets to the
  // record size. In the first table SENTENCE8 lies at 1168 + 7 * 50 = 1518, and the four-byte LONG
  // at 2053 ends the record at 2057. In a key, "registered as" is the name a duplicate message
  // shows. In a rule, the leading number is what validateFieldServer takes, and the two parts
  // after the bars are the field's name and the allowed values as the message words them.
  const test::TableDeclaration cases[] = {
      {.layout = {.decl = Lexo_UnlimitedTable(), .fileNameGlobal = "GLO:F_LEXOUNLIMITED",
                  .bytes = 2057, .fields = 70, .memos = 8,
                  .probes = {{"VOU:VOCABNO", 0, "SHORT"},
                             {"VOU:INDEXNO", 7, "SHORT"},
                             {"VOU:INDEXLINE1", 13, "STRING(80)"},
                             {"VOU:WORDTYPE", 1133, "STRING(3)"},
                             {"VOU:SENTENCE1", 1168, "STRING(50)"},
                             {"VOU:SENTENCE8", 1518, "STRING(50)"},
                             {"VOU:IMAGE", 1970, "STRING(50)"},
                             {"VOU:XPOS", 2043, "DECIMAL(7,2)"},
                             {"VOU:YPOS", 2047, "DECIMAL(7,2)"},
                             {"VOU:SKIPPIEON", 2051, "BYTE"},
                             {"VOU:LASTUPDATE", 2053, "LONG"}},
                  .memoSizes = {{"VOU:BubbleExample8", 1000}}},
       .keys = {{"VOU:NO", "+VOU:VOCABNO | DUP, OPT, NOCASE, auto-numbered"},
                {"VOU:StorybookVocabKey", "+VOU:DICTNUMBER +VOU:HeaderNO | DUP, OPT, NOCASE"},
                {"VOU:VocabNOD", "-VOU:VOCABNO | DUP, OPT, NOCASE"},
                {"VOU:GrabWordKey", "+VOU:DICTNUMBER +VOU:FIELDINMAIN | DUP, OPT, NOCASE"},
                {"VOU:PicturebookKey", "+VOU:VOCABNO +VOU:HeaderNO | DUP, OPT, NOCASE"}},
       .rules = {"1 VOU:VOCABNO 1..250 | Vocab ListNumber : used in Picturebook for user numbering | 1 .. 250"}},
      {.layout = {.decl = Lexo_OwnTable(), .fileNameGlobal = "GLO:F_LexoOwn",
                  .bytes = 183, .fields = 13, .memos = 0,
                  .probes = {{"VMEIN:ExerciseNO", 0, "SHORT"},
                             {"VMEIN:DIRECT", 9, "BYTE"},
                             {"VMEIN:Sentence1", 10, "STRING(40)"},
                             {"VMEIN:Sentence2", 50, "STRING(40)"},
                             {"VMEIN:FROM", 92, "STRING(20)"},
                             {"VMEIN:Filter", 182, "STRING(1)"}}},
       .keys = {{"VMEIN:NO", "+VMEIN:ExerciseNO | DUP, NOCASE, auto-numbered"},
                {"VMEIN:Lan1Key", "+VMEIN:Sentence1 | DUP, OPT, NOCASE"},
                {"VMEIN:Lan2Key", "+VMEIN:Sentence2 | DUP, OPT, NOCASE"},
                {"VMEIN:LANKEY", "+VMEIN:Sentence1 +VMEIN:Sentence2 | unique, OPT, NOCASE, registered as \"by Language\""}},
       .rules = {"1 VMEIN:ExerciseNO 1..250 | VMEIN:ExerciseNO | 1 .. 250"}},
      // The lesson number is two bytes wide (lessons run to 9999), so the record is one byte
      // longer than the one-byte layout and every field after it one byte further on.
      {.layout = {.decl = Lexo_StuDontKnowTable(), .fileNameGlobal = "GLO:F_Lexo_StuDontKnow",
                  .bytes = 457, .fields = 17, .memos = 0,
                  .probes = {{"SDN:EXERCISENO", 0, "BYTE"},
                             {"SDN:HEADERNO", 1, "SHORT"},
                             {"SDN:WORDTYPE", 3, "STRING(3)"},
                             {"SDN:SENTENCE1", 6, "STRING(40)"},
                             {"SDN:SENTENCE10", 366, "STRING(40)"},
                             {"SDN:IMAGE", 406, "STRING(34)"},
                             {"SDN:SELECT", 452, "BYTE"},
                             {"SDN:LASTUPDATE", 453, "LONG"}}},
       .keys = {{"SDN:NO", "+SDN:HEADERNO +SDN:EXERCISENO | unique, OPT, NOCASE, auto-numbered"}},
       .rules = {"1 SDN:EXERCISENO 1..250 | SDN:ExerciseNO | 1 .. 250"}},
      {.layout = {.decl = Lexo_Unlimited_TransferTable(), .fileNameGlobal = "GLO:F_Lexo_Unlimited_Transfer",
                  .bytes = 486, .fields = 20, .memos = 0,
                  .probes = {{"VOUT:EXERCISENO", 0, "SHORT"},
                             {"VOUT:WORDTYPE", 6, "STRING(3)"},
                             {"VOUT:SENTENCE10", 369, "STRING(40)"},
                             {"VOUT:PREFIXNEED2", 410, "BYTE"},
                             {"VOUT:LASTUPDATE", 482, "LONG"}}},
       .keys = {{"VOUT:NO", "+VOUT:EXERCISENO | unique, OPT, NOCASE, auto-numbered"}},
       .rules = {"1 VOUT:EXERCISENO 1..250 | VOUT:ExerciseNO | 1 .. 250",
                 "4 VOUT:WORDTYPE ]NOU[]VER[]ADJ[]PRP[]PRO[]ADV[]ART[]AAA[]ZZZ[ | VOUT:WordType | "
                 "'Noun','Verb','Adjektive','Preposition','Pronoun','Adverb','Article','Phrase','Undefined'"}},
      {.layout = {.decl = AskewsTable(), .fileNameGlobal = "GLO:F_Askews",
                  .bytes = 33, .fields = 5, .memos = 0,
                  .probes = {{"HIL:LETTER", 0, "STRING(1)"},
                             {"HIL:KBKEYCODE", 16, "STRING(15)"},
                             {"HIL:ASCIIKEYCODE", 31, "BYTE"},
                             {"HIL:Active", 32, "BYTE"}}},
       .keys = {{"HIL:LETTERKEY", "+HIL:LETTER | DUP, OPT, NOCASE, registered as \"by Letter\""},
                {"HIL:KBCODEKEY", "+HIL:KBKEYCODE | DUP, OPT, NOCASE, registered as \"by KBCode\""},
                {"HIL:ASCIICODEKEY", "+HIL:ASCIIKEYCODE | DUP, OPT, NOCASE, registered as \"By ASCII\""},
                {"HIL:CODEKEY", "+HIL:COMBICODE | DUP, OPT, NOCASE, registered as \"by  Key Combination\""}},
       .rules = {}},
  };
  for (const test::TableDeclaration& c : cases) test::expectDeclaration(c);
}

// Compares the built names with literal paths, so a changed folder, prefix or extension shows up
// here before it sends a table to a different file.
TEST_F(VocabularyTables, WordListAndOwnFilesAreNamedAsTheSettersBuildThem) {
  // The number goes into the name only for some kinds: lesson list 7 becomes PHRA7, but picture
  // vocabulary 9 is still VocPic. The student number is passed with trailing blanks, as a
  // fixed-width field would hold it, and they must not reach the file name.
  test::expectNames({
      {wordListFileName(WordListFile::LessonPhrases, 7), "C:\\ZVQ_Main\\LexoMain\\PHRA7.tps"},
      {wordListFileName(WordListFile::BookPhrases, 3), "C:\\ZVQ_Main\\LexoMain\\PHRBk3.tps"},
      {wordListFileName(WordListFile::GrammarPhrases, 12), "C:\\ZVQ_Main\\LexoMain\\GPHRA12.tps"},
      {wordListFileName(WordListFile::AllPhrases), "C:\\ZVQ_Main\\LexoMain\\VocAll.tps"},
      {wordListFileName(WordListFile::PictureVocabulary, 9), "C:\\ZVQ_Main\\LexoMain\\VocPic.tps"},
      {wordListFileName(WordListFile::BookPictureVocabulary, 3), "C:\\ZVQ_Main\\LexoMain\\VocBk3.tps"},
      {lexoOwnFileName("17      ", "1", "2"), "C:\\ZVQ_Main\\MyLexo\\STU17H1L2V.tps"},
  });
}

// Primes three of the tables and reads the buffer back without inserting anything, so the values
// seen come from priming alone.
TEST_F(VocabularyTables, PrimedRecordsCarryTheirInitialValues) {
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.primeRecord();
  // Fields are looked up by their declared names here, which also checks that the names resolve in
  // the record buffer.
  for (const char* type : {"VOU:WORDTYPE", "VOU:WORDTYPE1", "VOU:WORDTYPE5", "VOU:WORDTYPE8"})
    EXPECT_EQ(d.VOU.field(QLatin1String(type)).str(), QStringLiteral("ZZZ")) << type;
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(d.VOU.field(QStringLiteral("VOU:FIG%1").arg(i)).toInt(), 0);
  EXPECT_EQ(d.VOU.SKIPPIEON.toInt(), 1);
  EXPECT_EQ(d.VOU.SELECT.toInt(), 0);
  // The key on this field is auto-numbered and the new table is empty, so priming gives 1, the
  // lowest value the 1..250 rule accepts.
  EXPECT_EQ(d.VOU.VOCABNO.toInt(), 1);
  d.Relate.Lexo_Unlimited.Close();
  // Opening alone has created the file, at the place in the test tree that stands for the C: path
  // held in the global.
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/PHRA7.tps")));

  {
    // PrimedRecord takes the relation manager and does the priming itself, so this block needs no
    // Open or primeRecord call. The file expected after the block shows that the table was opened
    // on the way.
    const test::PrimedRecord primed(d.Relate.Lexo_Own);
    EXPECT_EQ(d.VMEIN.WORDTYPE.str(), QStringLiteral("ZZZ"));
  }
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/MyLexo/STU17H1L2V.tps")));

  // Nothing in the program names the transfer file; the test gives it one to prime through.
  GLO.F_Lexo_Unlimited_Transfer = "C:\\ZVQ_Main\\MyLexo\\Transfer.tps";
  d.Relate.Lexo_Unlimited_Transfer.Open();
  // The buffer is filled with other values first. Reading ZZZ and 0 afterwards therefore shows
  // that priming replaces what was there, not merely that a fresh buffer starts out that way.
  d.VOUT.WORDTYPE = "NOU";
  d.VOUT.SELECT = 1;
  d.Access.Lexo_Unlimited_Transfer.primeRecord();
  EXPECT_EQ(d.VOUT.WORDTYPE.str(), QStringLiteral("ZZZ"));
  EXPECT_EQ(d.VOUT.SELECT.toInt(), 0);
  d.Relate.Lexo_Unlimited_Transfer.Close();
}

// Tries values on both sides of the limits, such as 0 and 1 or 250 and 251. The rules look at the
// record buffer, so no table is opened in this test.
TEST_F(VocabularyTables, ListNumbersAndWordTypesAreChecked) {
  // The second entry is the rule number from the declarations: 1 for the list number, 4 for the
  // word type. Word types must match a listed code exactly, so lower-case zzz is refused although
  // ZZZ passes, and an empty type is refused too.
  const test::RuleTrial cases[] = {
      {d.Access.Lexo_Unlimited, 1, "VOU:VOCABNO", 0, LevelNotify},
      {d.Access.Lexo_Unlimited, 1, "VOU:VOCABNO", 1, LevelBenign},
      {d.Access.Lexo_Unlimited, 1, "VOU:VOCABNO", 250, LevelBenign},
      {d.Access.Lexo_Unlimited, 1, "VOU:VOCABNO", 251, LevelNotify},
      {d.Access.Lexo_Own, 1, "VMEIN:ExerciseNO", 0, LevelNotify},
      {d.Access.Lexo_Own, 1, "VMEIN:ExerciseNO", 1, LevelBenign},
      {d.Access.Lexo_Own, 1, "VMEIN:ExerciseNO", 250, LevelBenign},
      {d.Access.Lexo_Own, 1, "VMEIN:ExerciseNO", 251, LevelNotify},
      {d.Access.Lexo_StuDontKnow, 1, "SDN:EXERCISENO", 0, LevelNotify},
      {d.Access.Lexo_StuDontKnow, 1, "SDN:EXERCISENO", 1, LevelBenign},
      {d.Access.Lexo_StuDontKnow, 1, "SDN:EXERCISENO", 250, LevelBenign},
      {d.Access.Lexo_Unlimited_Transfer, 1, "VOUT:EXERCISENO", 0, LevelNotify},
      {d.Access.Lexo_Unlimited_Transfer, 1, "VOUT:EXERCISENO", 250, LevelBenign},
      {d.Access.Lexo_Unlimited_Transfer, 1, "VOUT:EXERCISENO", 251, LevelNotify},
      {d.Access.Lexo_Unlimited_Transfer, 4, "VOUT:WORDTYPE", "ZZZ", LevelBenign},
      {d.Access.Lexo_Unlimited_Transfer, 4, "VOUT:WORDTYPE", "AAA", LevelBenign},
      {d.Access.Lexo_Unlimited_Transfer, 4, "VOUT:WORDTYPE", "XPR", LevelNotify},
      {d.Access.Lexo_Unlimited_Transfer, 4, "VOUT:WORDTYPE", "zzz", LevelNotify},
      {d.Access.Lexo_Unlimited_Transfer, 4, "VOUT:WORDTYPE", "", LevelNotify},
  };
  for (const test::RuleTrial& c : cases) test::expectTrial(c);
  // The trials report a level without showing anything, so the two messages counted further down
  // come from the direct calls alone.
  EXPECT_TRUE(boxes.ids().empty());

  d.VOU.VOCABNO = 251;
  // The same rule with true as its second argument returns the same level and also shows the
  // message.
  EXPECT_EQ(d.Access.Lexo_Unlimited.validateFieldServer(1, true), LevelNotify);
  d.VOUT.WORDTYPE = "XPR";
  EXPECT_EQ(d.Access.Lexo_Unlimited_Transfer.validateFieldServer(4, true), LevelNotify);
  const std::vector<ShownMessage> shown = boxes.shown();
  ASSERT_EQ(shown.size(), 2u);
  // The sentence is put together from the rule's own texts: the field's descriptive name first,
  // then its range text.
  EXPECT_EQ(shown[0].text, QStringLiteral("The value of Vocab ListNumber : used in Picturebook for user numbering must "
                                          "be in range 1 .. 250."));
  EXPECT_EQ(shown[1].title, QStringLiteral("Value Error"));
  EXPECT_EQ(shown[1].text, QStringLiteral("The value of VOUT:WordType must be in the list : 'Noun','Verb','Adjektive',"
                                          "'Preposition','Pronoun','Adverb','Article','Phrase','Undefined'."));
}

// Stores Wort1/word1, then tries the same pair in other capitals, first with tryInsert and then
// with insert. Both return DuplicateKey, but insert also shows the message.
TEST_F(VocabularyTables, OwnWordPairIsStoredOnceWhateverItsCase) {
  addOwnWords({1});
  d.Relate.Lexo_Own.Open();
  d.Access.Lexo_Own.primeRecord();
  // Number 2 is free, so the refusal can come only from the key over the two sentences.
  d.VMEIN.ExerciseNO = 2;
  d.VMEIN.Sentence1 = "WORT1";
  d.VMEIN.Sentence2 = "Word1";
  EXPECT_EQ(d.Access.Lexo_Own.tryInsert(), Status::DuplicateKey);
  EXPECT_TRUE(boxes.ids().empty()) << "a direct add only fails";
  EXPECT_EQ(d.Access.Lexo_Own.insert(), Status::DuplicateKey);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("Adding this record creates a duplicate entry for the key: by Language"));

  // Clearing removes the 2 left from the refused word. The 1 read after the fetch must then come
  // from the stored record.
  d.VMEIN.clear();
  d.VMEIN.Sentence1 = "wort1";
  d.VMEIN.Sentence2 = "WORD1";
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY), Status::Ok) << "the look-up before a copy finds the pair";
  EXPECT_EQ(d.VMEIN.ExerciseNO.toInt(), 1);
  // One record is left, so neither refused add stored anything.
  EXPECT_EQ(d.Access.Lexo_Own.records(), 1);
  d.Relate.Lexo_Own.Close();
}

// Own words number from 1 to 250.  Numbering by count or by highest plus one runs past 250 after
// deletions, where the range rule refuses every new word for good; the lowest free number never
// does.
TEST_F(VocabularyTables, OwnWordTakesTheLowestFreeNumberUntilTheListIsFull) {
  // The table has not been opened by this test yet, so the function has to manage that by itself.
  EXPECT_EQ(nextOwnWordNumber(ctx), 1) << "an empty (and new) own list starts at 1";

  std::vector<int> all;
  // Leaves one gap at 17, giving 249 words with 250 as the highest number. Counting plus one would
  // give 250, which is taken, and highest plus one would give 251, which the rule refuses.
  for (int n = 1; n <= MaxOwnWords; ++n)
    if (n != 17) all.push_back(n);
  addOwnWords(all);
  // An ASSERT inside addOwnWords leaves only that helper, so the test has to ask whether it failed
  // before building on its rows.
  ASSERT_FALSE(HasFatalFailure());

  // The caller may be building the new word in the buffer already.
  d.Relate.Lexo_Own.Open();
  d.Access.Lexo_Own.primeRecord();
  EXPECT_EQ(d.VMEIN.ExerciseNO.toInt(), 251) << "priming alone would number past the rule";
  d.VMEIN.Sentence1 = "Baum";
  d.VMEIN.Sentence2 = "tree";
  // The call is made with the table open and a half-built word in the buffer. Its search through
  // the stored words must therefore put the buffer back.
  const std::optional<int> next = nextOwnWordNumber(ctx);
  // An empty optional does not equal 17, so the test stops here before the value is dereferenced
  // below.
  ASSERT_EQ(next, 17);
  EXPECT_EQ(d.VMEIN.Sentence1.str(), QStringLiteral("Baum")) << "the buffer is left as it was";
  // Replaces the primed 251, which the range rule would refuse on insert.
  d.VMEIN.ExerciseNO = *next;
  ASSERT_EQ(d.Access.Lexo_Own.insert(), Status::Ok);
  d.Relate.Lexo_Own.Close();
  EXPECT_TRUE(boxes.ids().empty());

  // With 17 filled there is no gap left. The function returns no number and shows the message
  // itself, so a caller need not add one.
  EXPECT_FALSE(nextOwnWordNumber(ctx).has_value()) << "all 250 numbers are in use";
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().back().id, OwnVocabularyFullMessage);
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Own Vocabulary Full"));
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Your own vocabulary already holds 250 words, the most it can "
                                                      "keep.  Delete a word before you add a new one."));

  // Deleting any word makes its number free again.
  d.Relate.Lexo_Own.Open();
  // The number is the single part of this key, so setting it is enough for the fetch, which makes
  // word 123 the record that deleteRecord removes.
  d.VMEIN.ExerciseNO = 123;
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.NO), Status::Ok);
  ASSERT_EQ(d.Access.Lexo_Own.deleteRecord(), Status::Ok);
  d.Relate.Lexo_Own.Close();
  // All other numbers from 1 to 250 are still in use, so 123 is the one possible answer.
  EXPECT_EQ(nextOwnWordNumber(ctx), 123);
}

// The lesson number spans every lesson: with one byte, lesson 257 was filed as lesson 1 and its
// words collided with lesson 1's on the unique key.
TEST_F(VocabularyTables, DontKnowEntriesOfLessonsPast255StayApart) {
  d.Relate.Lexo_StuDontKnow.Open();
  // Sets both key parts by hand and adds with insertDirect, so a record keeps the lesson and word
  // numbers passed in. A duplicate is still reported with a message, which the last check of the
  // test counts.
  auto add = [&](int lesson, int word, const char* text) {
    d.SDN.clear();
    d.SDN.HEADERNO = lesson;
    d.SDN.EXERCISENO = word;
    d.SDN.SENTENCE1 = text;
    return d.Access.Lexo_StuDontKnow.insertDirect();
  };
  ASSERT_EQ(add(1, 5, "eins"), Status::Ok);
  // In one byte 257 would become 257 - 256 = 1, and this add would meet lesson 1 word 5 on the
  // unique key.
  ASSERT_EQ(add(257, 5, "zweihundertsiebenundfünfzig"), Status::Ok);
  ASSERT_EQ(add(9999, 5, "letzte"), Status::Ok);
  EXPECT_EQ(add(257, 5, "wieder"), Status::DuplicateKey) << "a word of a lesson is stored once";
  const std::pair<int, const char*> stored[] = {{1, "eins"}, {257, "zweihundertsiebenundfünfzig"}, {9999, "letzte"}};
  for (const auto& [lesson, text] : stored) {
    // Clearing empties the text as well, so the sentence compared below has to come from the file.
    d.SDN.clear();
    d.SDN.HEADERNO = lesson;
    d.SDN.EXERCISENO = 5;
    ASSERT_EQ(d.Access.Lexo_StuDontKnow.fetch(d.SDN.NO), Status::Ok) << lesson;
    EXPECT_EQ(d.SDN.HEADERNO.toInt(), lesson);
    EXPECT_EQ(d.SDN.SENTENCE1.str(), QString::fromUtf8(text));
  }

  // Numbering through the manager counts within the lesson.
  d.Access.Lexo_StuDontKnow.primeRecord();
  // The lesson must be in the buffer before primeAutoNumber, because it leads the key and selects
  // the words that are counted. Lesson 257 holds word 5, so the next is 6. This record is not
  // inserted.
  d.SDN.HEADERNO = 257;
  d.Access.Lexo_StuDontKnow.primeAutoNumber();
  EXPECT_EQ(d.SDN.EXERCISENO.toInt(), 6);

  // Lesson 0 word 0 is outside the optional key.
  ASSERT_EQ(add(0, 0, "ohne"), Status::Ok);
  // Both key parts are now zero, and the OPT key leaves such a record out, so the fetch misses it
  // although it is stored.
  d.SDN.clear();
  EXPECT_EQ(d.Access.Lexo_StuDontKnow.fetch(d.SDN.NO), Status::NotFound);
  // The four are word 5 of lessons 1, 257 and 9999, and the record with zeros, which is counted
  // although the key leaves it out.
  EXPECT_EQ(d.Access.Lexo_StuDontKnow.records(), 4);
  d.Relate.Lexo_StuDontKnow.Close();
  EXPECT_EQ(boxes.ids(), std::vector<int>{msg::DuplicateKey}) << "only the second add of lesson 257 word 5";
}

// Stores three letters and finds them again through two of the table's keys, one on the key code
// and one on the letter.
TEST_F(VocabularyTables, SpecialLettersAreFoundByKeyCode) {
  d.Relate.Askews.Open();
  auto add = [&](const char* letter, const char* combination, const char* code, int active) {
    d.HIL.clear();
    d.HIL.LETTER = letter;
    d.HIL.COMBICODE = combination;
    d.HIL.KBKEYCODE = code;
    d.HIL.Active = active;
    return d.Access.Askews.insert();
  };
  ASSERT_EQ(add("ä", "Alt+A", "1089", 1), Status::Ok);
  // Under a key that ignores case this letter equals the one before it. The add succeeds because
  // the letter key accepts duplicates.
  ASSERT_EQ(add("Ä", "Alt+Shift+A", "1345", 1), Status::Ok);
  ASSERT_EQ(add("ß", "Alt+S", "1107", 0), Status::Ok);
  d.HIL.clear();
  d.HIL.KBKEYCODE = "1345";
  ASSERT_EQ(d.Access.Askews.fetch(d.HIL.KBCODEKEY), Status::Ok);
  EXPECT_EQ(d.HIL.LETTER.str(), QStringLiteral("Ä"));
  // The buffer still holds the record just fetched, and only the key's own field is replaced. Two
  // stored letters match when case is ignored, so the test checks the status and not which of them
  // was returned.
  d.HIL.LETTER = "ä";
  EXPECT_EQ(d.Access.Askews.fetch(d.HIL.LETTERKEY), Status::Ok) << "the letter key ignores case";
  d.Relate.Askews.Close();
}

}  // namespace
