// The dialogue, story, comprehension and discussion tables through the per-context dictionary:
// their layouts against the stored record images, keys and rules as declared, what a primed
// record holds, the rules as the learner meets them, and the lesson files they are opened on.
#include "TableDeclarationChecks.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// The fixture gives the four tables their file names before each test, three for lesson 7 and one
// that is the same for all lessons. Tests that move to another lesson assign the global again
// while the table is closed.
class LessonTextTables : public test::DictionaryFixture {
 protected:
  void SetUp() override {
    DictionaryFixture::SetUp();
    useUserFolderOnDriveC();
    GLO.F_Dialogues = dialoguesFileName(7);
    GLO.F_StoryBook = storyBookFileName(7);
    // The letter selects the kind of text the questions belong to; "D" with lesson 7 gives
    // COD7.tps.
    GLO.F_StorybookComprehension = storybookComprehensionFileName("D", 7);
    GLO.F_DiscussionTopics = "C:\\ZVQ_Main\\LexoMain\\DiscuTop.tps";
  }
};

// Each table as its declaration must read: the record image, probes spread over it, the memos at
// both ends, every key in order and every rule in order.
TEST_F(LessonTextTables, DeclarationsMatchTheStoredFiles) {
  // A fourth value in a probe is the number of array elements, and the offsets follow from it.
  // SAYBEFORE starts at 2401 and has 8 elements of 300 bytes, so SAYAFTER starts at 4801 and
  // STUANSWER at 7201; with 60 bytes there and one for Active the record has 7262. An empty rule
  // list, as for the discussion topics, states that the table has no rules.
  const test::TableDeclaration cases[] = {
      {.layout = {.decl = DialoguesTable(), .fileNameGlobal = "GLO:F_Dialogues",
                  .bytes = 4524, .fields = 18, .memos = 22,
                  .probes = {{"DIA:Number", 0, "BYTE"},
                             {"DIA:PERSON1", 1, "STRING(20)"},
                             {"DIA:TEACHERA", 42, "STRING(500)"},
                             {"DIA:TEACHERJ", 4242, "STRING(200)"},
                             {"DIA:IMAGE", 4442, "CSTRING(60)"},
                             {"DIA:ShowPerson", 4522, "STRING(1)"},
                             {"DIA:ImageDisplay", 4523, "STRING(1)"}},
                  .memoSizes = {{"DIA:StoryA1", 1000}, {"DIA:StoryI1", 500}, {"DIA:StudentB", 500}}},
       .keys = {{"DIA:NO", "+DIA:Number | unique, OPT, NOCASE, PRIMARY, auto-numbered"}},
       .rules = {"1 DIA:Number 1..250 | DIA:Number | 1 .. 250",
                 "39 DIA:ShowPerson ]B[]F[]S[ | DIA:ShowPerson | 'Both','First','Second'",
                 "40 DIA:ImageDisplay ]R[]S[ | DIA:ImageDisplay | 'Rectangular','Sideways'"}},
      {.layout = {.decl = StoryBookTable(), .fileNameGlobal = "GLO:F_StoryBook",
                  .bytes = 83, .fields = 5, .memos = 21,
                  .probes = {{"STO:Number", 0, "BYTE"},
                             {"STO:IMAGE", 2, "CSTRING(60)"},
                             {"STO:IMAGEDIRECT", 62, "CSTRING(20)"},
                             {"STO:ImageDisplay", 82, "STRING(1)"}},
                  .memoSizes = {{"STO:StoryA", 5000},
                                {"STO:StoryF", 8000},
                                {"STO:TeacherF", 1000},
                                {"STO:StoryStudent", 1000}}},
       .keys = {{"STO:NO", "+STO:Number | unique, OPT, NOCASE, PRIMARY, auto-numbered"}},
       .rules = {"1 STO:Number 1..250 | STO:Number | 1 .. 250",
                 "26 STO:ImageDisplay ]R[]S[ | STO:ImageDisplay | 'Rectangular','Sideways'"}},
      {.layout = {.decl = StorybookComprehensionTable(), .fileNameGlobal = "GLO:F_StorybookComprehension",
                  .bytes = 7262, .fields = 17, .memos = 0,
                  .probes = {{"STC:NUMBER", 0, "BYTE"},
                             {"STC:QUESTIONA", 1, "STRING(60)"},
                             {"STC:AnswerCorrect", 481, "STRING(60)", 8},
                             {"STC:ANSWERDUMMY3", 1921, "STRING(60)", 8},
                             {"STC:SAYBEFORE", 2401, "STRING(300)", 8},
                             {"STC:SAYAFTER", 4801, "STRING(300)", 8},
                             {"STC:STUANSWER", 7201, "STRING(60)"},
                             {"STC:Active", 7261, "BYTE"}}},
       .keys = {{"STC:NUMBERKEY", "+STC:NUMBER | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""},
                {"STC:AKEY", "+STC:QUESTIONA | DUP, OPT, NOCASE, registered as \"by A\""},
                {"STC:BKEY", "+STC:QUESTIONB | DUP, OPT, NOCASE, registered as \"by B\""},
                {"STC:CKEY", "+STC:QUESTIONC | DUP, OPT, NOCASE, registered as \"by C\""},
                {"STC:DKEY", "+STC:QUESTIOND | DUP, OPT, NOCASE, registered as \"by D\""},
                {"STC:EKEY", "+STC:QUESTIONE | DUP, OPT, NOCASE, registered as \"by E\""},
                {"STC:FKEY", "+STC:QUESTIONF | DUP, OPT, NOCASE, registered as \"by F\""},
                {"STC:GKEY", "+STC:QUESTIONG | DUP, OPT, NOCASE, registered as \"by G\""},
                {"STC:HKEY", "+STC:QUESTIONH | DUP, OPT, NOCASE, registered as \"by H\""}},
       .rules = {"1 STC:NUMBER 0..250 | Limited to 250 | 0 .. 250"}},
      {.layout = {.decl = DiscussionTopicsTable(), .fileNameGlobal = "GLO:F_DiscussionTopics",
                  .bytes = 805, .fields = 11, .memos = 8,
                  .probes = {{"DIS:NUMBER", 0, "SHORT"},
                             {"DIS:SUBTHEMENO", 2, "SHORT"},
                             {"DIS:REFERENCE", 4, "STRING(1)"},
                             {"DIS:POINTA", 5, "STRING(100)"},
                             {"DIS:POINTH", 705, "STRING(100)"}},
                  .memoSizes = {{"DIS:TopicA", 1000}, {"DIS:Topice", 1000}, {"DIS:TopicH", 1000}}},
       .keys = {{"DIS:NumberKey", "+DIS:NUMBER | unique, OPT, NOCASE, auto-numbered"}},
       .rules = {}},
  };
  // The rule numbers agree with a count over fields and memos together. The dialogue table has 18
  // fields and 22 memos, so its last field, ImageDisplay, has rule 40; in the story table 5 and 21
  // give 26. Adding a memo or a field therefore means checking these numbers too.
  for (const test::TableDeclaration& c : cases) test::expectDeclaration(c);
}

TEST_F(LessonTextTables, LessonFilesAreNamedByLessonAndKind) {
  // The lesson number is written without padding and is not cut to a byte: 257 stays 257 and does
  // not turn into 1. Of the kinds tried, "D", "S" and "P" give a name. The lower-case "d" and the
  // unknown "T" give an empty one, so the letter is case-sensitive.
  test::expectNames({
      {dialoguesFileName(7), "C:\\ZVQ_Main\\LexoMain\\DI7.tps"},
      {storyBookFileName(1234), "C:\\ZVQ_Main\\LexoMain\\ST1234.tps"},
      {storybookComprehensionFileName("D", 7), "C:\\ZVQ_Main\\LexoMain\\COD7.tps"},
      {storybookComprehensionFileName("S", 7), "C:\\ZVQ_Main\\LexoMain\\COS7.tps"},
      {storybookComprehensionFileName("P", 257), "C:\\ZVQ_Main\\LexoMain\\COP257.tps"},
      {storybookComprehensionFileName("d", 7), ""},
      {storybookComprehensionFileName("T", 7), ""},
  });
}

// One layout serves every lesson in turn: close, rename, open again.
TEST_F(LessonTextTables, EachLessonHasItsOwnDialogueFile) {
  // The first dialogue line gets number 1 from priming, and the fetch at the end of the test looks
  // for that number.
  d.Relate.Dialogues.Open();
  d.Access.Dialogues.primeRecord();
  d.DIA.ImageDisplay = "R";  // no initial value, and a blank one fails its rule
  d.DIA.StoryA1 = "Guten Morgen!";
  ASSERT_EQ(d.Access.Dialogues.insert(), Status::Ok);
  d.Relate.Dialogues.Close();

  // The table is closed before its name changes, and the next Open uses the new name. Opening is
  // also what creates DI8.tps, as no line is ever added for lesson 8.
  GLO.F_Dialogues = dialoguesFileName(8);
  d.Relate.Dialogues.Open();
  EXPECT_EQ(d.Access.Dialogues.records(), 0) << "a lesson without a dialogue starts empty";
  d.Relate.Dialogues.Close();
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/DI7.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/DI8.tps")));

  // Returning to lesson 7 shows that opening lesson 8 in between left the first file as it was.
  GLO.F_Dialogues = dialoguesFileName(7);
  d.Relate.Dialogues.Open();
  d.DIA.Number = 1;
  ASSERT_EQ(d.Access.Dialogues.fetch(d.DIA.NO), Status::Ok);
  EXPECT_EQ(d.DIA.StoryA1.str(), QStringLiteral("Guten Morgen!"));
  d.Relate.Dialogues.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(LessonTextTables, PrimedRecordsCarryTheirInitialValues) {
  d.Relate.Dialogues.Open();
  // Two sources fill the new record: ShowPerson gets its declared initial value, while the line
  // number comes from the auto-numbered key.
  d.Access.Dialogues.primeRecord();
  EXPECT_EQ(d.DIA.ShowPerson.str(), QStringLiteral("B"));
  EXPECT_EQ(d.DIA.TEACHERON.toInt(), 0);
  EXPECT_EQ(d.DIA.Number.toInt(), 1);
  // A blank ImageDisplay matches neither "R" nor "S", so a freshly primed line cannot be stored
  // until the orientation has been chosen.
  EXPECT_EQ(d.Access.Dialogues.tryInsert(), Status::RuleFailed) << "the orientation has no initial value";
  // The refused attempt leaves the buffer and its number in place, so setting the one missing
  // value is enough for the insert to succeed.
  d.DIA.ImageDisplay = "S";
  ASSERT_EQ(d.Access.Dialogues.insert(), Status::Ok);
  d.Access.Dialogues.primeRecord();
  EXPECT_EQ(d.DIA.Number.toInt(), 2) << "the next free line number";
  d.Relate.Dialogues.Close();

  {
    // The block ends the guard's life before the next table is primed.
    const test::PrimedRecord primed(d.Relate.StoryBook);
    EXPECT_EQ(d.STO.TEACHERON.toInt(), 0);
    EXPECT_EQ(d.STO.Number.toInt(), 1);
  }
  {
    const test::PrimedRecord primed(d.Relate.StorybookComprehension);
    EXPECT_EQ(d.STC.Active.toInt(), 1);
    EXPECT_EQ(d.STC.NUMBER.toInt(), 1);
  }
  // This guard needs no block of its own, as nothing else is opened before the test ends.
  const test::PrimedRecord primed(d.Relate.DiscussionTopics);
  EXPECT_EQ(d.DIS.NUMBER.toInt(), 1);
  EXPECT_TRUE(d.DIS.SUBTHEMENO.isBlank() && d.DIS.REFERENCE.isBlank()) << "the topics have no initial values";
}

TEST_F(LessonTextTables, RulesRefuseWhatTheFormsMayNotStore) {
  // The ranges are tried on both sides of their limits: 1 and 250 pass, 0 and 251 do not, so both
  // ends belong to the range. A question number may be 0 where a dialogue or story number may not.
  // The list rules tell "S" from "s" and refuse a blank.
  const test::RuleTrial cases[] = {
      {d.Access.Dialogues, 1, "DIA:Number", 0, LevelNotify},
      {d.Access.Dialogues, 1, "DIA:Number", 1, LevelBenign},
      {d.Access.Dialogues, 1, "DIA:Number", 250, LevelBenign},
      {d.Access.Dialogues, 1, "DIA:Number", 251, LevelNotify},
      {d.Access.Dialogues, 39, "DIA:ShowPerson", "S", LevelBenign},
      {d.Access.Dialogues, 39, "DIA:ShowPerson", "s", LevelNotify},
      {d.Access.Dialogues, 39, "DIA:ShowPerson", "", LevelNotify},
      {d.Access.Dialogues, 40, "DIA:ImageDisplay", "R", LevelBenign},
      {d.Access.Dialogues, 40, "DIA:ImageDisplay", "B", LevelNotify},
      {d.Access.StoryBook, 1, "STO:Number", 0, LevelNotify},
      {d.Access.StoryBook, 26, "STO:ImageDisplay", "S", LevelBenign},
      {d.Access.StoryBook, 26, "STO:ImageDisplay", "x", LevelNotify},
      {d.Access.StorybookComprehension, 1, "STC:NUMBER", 0, LevelBenign},
      {d.Access.StorybookComprehension, 1, "STC:NUMBER", 251, LevelNotify},
  };
  for (const test::RuleTrial& c : cases) test::expectTrial(c);
  EXPECT_TRUE(boxes.ids().empty()) << "the checks without messages show nothing";

  // The check reads the value from the record buffer, so assigning the field is all the
  // preparation it needs. With true as the second argument each refusal also shows a message.
  d.DIA.Number = 251;
  EXPECT_EQ(d.Access.Dialogues.validateFieldServer(1, true), LevelNotify);
  d.DIA.ShowPerson = "X";
  EXPECT_EQ(d.Access.Dialogues.validateFieldServer(39, true), LevelNotify);
  d.STC.NUMBER = 251;
  EXPECT_EQ(d.Access.StorybookComprehension.validateFieldServer(1, true), LevelNotify);
  const std::vector<ShownMessage> shown = boxes.shown();
  // The three refusals must have given exactly three messages, in the order of the calls. The
  // ASSERT also protects the indexing below.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, QStringLiteral("Range Error"));
  EXPECT_EQ(shown[0].text, QStringLiteral("The value of DIA:Number must be in range 1 .. 250."));
  EXPECT_EQ(shown[1].title, QStringLiteral("Value Error"));
  EXPECT_EQ(shown[1].text, QStringLiteral("The value of DIA:ShowPerson must be in the list : 'Both','First','Second'."));
  // The name in the message comes from the rule's own text, not from the field. For this rule that
  // text is "Limited to 250", which explains the odd wording.
  EXPECT_EQ(shown[2].text, QStringLiteral("The value of Limited to 250 must be in range 0 .. 250."));
}

// Question 0 passes its rule but is outside the optional number key: it can be stored and read in
// file order, never found by number.
TEST_F(LessonTextTables, QuestionZeroIsStoredButNotKeyed) {
  d.Relate.StorybookComprehension.Open();
  d.Access.StorybookComprehension.primeRecord();
  // Priming has put 1 into the number, so 0 must be assigned afterwards.
  d.STC.NUMBER = 0;
  d.STC.QUESTIONA = "Wer kommt?";
  // The elements are numbered from 1 to 8. Filling the first and the last one shows that the whole
  // array reaches the file.
  d.STC.AnswerCorrect[1] = "Anna";
  d.STC.AnswerCorrect[8] = "Anna-8";
  ASSERT_EQ(d.Access.StorybookComprehension.insert(), Status::Ok);
  // Without this clear, the question and answers could still be there from the insert, and the
  // checks below would prove nothing about the stored record.
  d.STC.clear();
  d.STC.NUMBER = 0;
  EXPECT_EQ(d.Access.StorybookComprehension.fetch(d.STC.NUMBERKEY), Status::NotFound);
  // A null order means file order, which passes by the keys and so reaches a record that the
  // number key leaves out.
  d.Access.StorybookComprehension.setOrder(nullptr);
  ASSERT_EQ(d.Access.StorybookComprehension.next(), Status::Ok);
  EXPECT_EQ(d.STC.QUESTIONA.str(), QStringLiteral("Wer kommt?"));
  EXPECT_EQ(d.STC.AnswerCorrect[8].str(), QStringLiteral("Anna-8")) << "each element is stored";
  // The same record is in the question key, because only its number is zero. The optional
  // attribute works for each key by itself.
  d.STC.QUESTIONA = "WER KOMMT?";
  EXPECT_EQ(d.Access.StorybookComprehension.fetch(d.STC.AKEY), Status::Ok) << "the question keys ignore case";
  d.Relate.StorybookComprehension.Close();
}

TEST_F(LessonTextTables, FifthTopicMemoKeepsItsLowerCaseName) {
  d.Relate.DiscussionTopics.Open();
  d.Access.DiscussionTopics.primeRecord();
  d.DIS.SUBTHEMENO = 7;
  d.DIS.REFERENCE = "D";
  // The text holds a letter outside ASCII, so the test also covers the way such characters are
  // stored and read back.
  d.DIS.Topice = "Thema fünf";
  ASSERT_EQ(d.Access.DiscussionTopics.insert(), Status::Ok);
  d.Relate.DiscussionTopics.Close();

  // A second context starts with a buffer of its own, so what it shows must have been read from
  // the file.
  Context other;
  auto& o = dict(other);
  o.Relate.DiscussionTopics.Open();
  o.Access.DiscussionTopics.setOrder(nullptr);
  ASSERT_EQ(o.Access.DiscussionTopics.next(), Status::Ok);
  // The memo is looked up by its declared name, which ends in a small "e" where its neighbours are
  // TopicA and TopicH. Evening out the spelling in the declaration would break code that uses this
  // name.
  EXPECT_EQ(o.DIS.field(QStringLiteral("DIS:Topice")).str(), QStringLiteral("Thema fünf"));
  EXPECT_EQ(o.DIS.SUBTHEMENO.toInt(), 7);
  o.Relate.DiscussionTopics.Close();
}

}  // namespace
