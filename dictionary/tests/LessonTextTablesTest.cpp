// The dialogue, story, comprehension and discussion tables through the per-context dictionary:
// their layouts against the stored record images, keys and rules as declared, what a primed
// record holds, the rules as the learner meets them, and the lesson files they are opened on.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

struct FieldProbe {
  const char* name;
  int offset;
  const char* type;
  int dim = 1;
};

// A table as its declaration must read: the record image, probes spread over it, the memos at
// both ends, every key in order ("components | attributes") and every rule in order
// ("number field check | field text | rule text").
struct TableCase {
  const tables::TableDecl& decl;
  const char* fileNameGlobal;
  int bytes;
  int fields;
  int memos;
  std::vector<FieldProbe> probes;
  std::vector<std::pair<const char*, int>> memoSizes;
  std::vector<std::pair<const char*, const char*>> keys;
  std::vector<const char*> rules;
};

QString keyText(const tables::KeyDecl& k) {
  QStringList components;
  for (const tables::KeyComponent& c : k.components) components << (c.descending ? "-" : "+") + c.field;
  QStringList attributes{k.unique ? "unique" : "DUP"};
  if (k.optional) attributes << "OPT";
  if (k.nocase) attributes << "NOCASE";
  if (k.primary) attributes << "PRIMARY";
  if (k.autoNumber) attributes << "auto-numbered";
  if (!k.description.isEmpty()) attributes << "registered as \"" + k.description + "\"";
  return components.join(' ') + " | " + attributes.join(", ");
}

QString ruleText(const tables::RuleDecl& r) {
  const QString check = r.kind == tables::RuleKind::Range ? QStringLiteral("%1..%2").arg(r.low).arg(r.high) : r.list;
  return QStringLiteral("%1 %2 %3 | %4 | %5").arg(r.fieldNumber).arg(r.field, check, r.fieldText, r.ruleText);
}

void checkTable(const TableCase& c) {
  SCOPED_TRACE(qPrintable(c.decl.label));
  EXPECT_EQ(c.decl.fileNameGlobal, QLatin1String(c.fileNameGlobal));
  EXPECT_EQ(c.decl.recordSize(), c.bytes);
  EXPECT_EQ(int(c.decl.fields.size()), c.fields);
  EXPECT_EQ(int(c.decl.memos.size()), c.memos);
  for (const FieldProbe& p : c.probes) {
    const tables::FieldDecl* f = c.decl.fieldOf(QLatin1String(p.name));
    ASSERT_NE(f, nullptr) << p.name;
    EXPECT_EQ(f->name, QLatin1String(p.name)) << "the stored spelling is kept";
    EXPECT_EQ(f->offset, p.offset) << p.name;
    EXPECT_EQ(f->type.spelling(), QLatin1String(p.type)) << p.name;
    EXPECT_EQ(f->dim, p.dim) << p.name;
  }
  for (const auto& [name, size] : c.memoSizes) {
    const tables::MemoDecl* m = c.decl.memoOf(QLatin1String(name));
    ASSERT_NE(m, nullptr) << name;
    EXPECT_EQ(m->name, QLatin1String(name)) << "memos are bound under their stored spelling";
    EXPECT_EQ(m->size, size) << name;
  }
  ASSERT_EQ(c.decl.keys.size(), c.keys.size());
  for (size_t i = 0; i < c.keys.size(); ++i) {
    EXPECT_EQ(c.decl.keys[i].name, QLatin1String(c.keys[i].first));
    EXPECT_EQ(keyText(c.decl.keys[i]), QLatin1String(c.keys[i].second)) << c.keys[i].first;
  }
  ASSERT_EQ(c.decl.rules.size(), c.rules.size());
  for (size_t i = 0; i < c.rules.size(); ++i) EXPECT_EQ(ruleText(c.decl.rules[i]), QLatin1String(c.rules[i]));
}

class LessonTextTables : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.F_Dialogues = dialoguesFileName(7);
    GLO.F_StoryBook = storyBookFileName(7);
    GLO.F_StorybookComprehension = storybookComprehensionFileName("D", 7);
    GLO.F_DiscussionTopics = "C:\\ZVQ_Main\\LexoMain\\DiscuTop.tps";
  }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  Dictionary& d = (DctInit(ctx), dict(ctx));
};

TEST_F(LessonTextTables, DeclarationsMatchTheStoredFiles) {
  const TableCase cases[] = {
      {DialoguesTable(),
       "GLO:F_Dialogues",
       4524,
       18,
       22,
       {{"DIA:Number", 0, "BYTE"},
        {"DIA:PERSON1", 1, "STRING(20)"},
        {"DIA:TEACHERA", 42, "STRING(500)"},
        {"DIA:TEACHERJ", 4242, "STRING(200)"},
        {"DIA:IMAGE", 4442, "CSTRING(60)"},
        {"DIA:ShowPerson", 4522, "STRING(1)"},
        {"DIA:ImageDisplay", 4523, "STRING(1)"}},
       {{"DIA:StoryA1", 1000}, {"DIA:StoryI1", 500}, {"DIA:StudentB", 500}},
       {{"DIA:NO", "+DIA:Number | unique, OPT, NOCASE, PRIMARY, auto-numbered"}},
       {"1 DIA:Number 1..250 | DIA:Number | 1 .. 250",
        "39 DIA:ShowPerson ]B[]F[]S[ | DIA:ShowPerson | 'Both','First','Second'",
        "40 DIA:ImageDisplay ]R[]S[ | DIA:ImageDisplay | 'Rectangular','Sideways'"}},
      {StoryBookTable(),
       "GLO:F_StoryBook",
       83,
       5,
       21,
       {{"STO:Number", 0, "BYTE"}, {"STO:IMAGE", 2, "CSTRING(60)"}, {"STO:IMAGEDIRECT", 62, "CSTRING(20)"},
        {"STO:ImageDisplay", 82, "STRING(1)"}},
       {{"STO:StoryA", 5000}, {"STO:StoryF", 8000}, {"STO:TeacherF", 1000}, {"STO:StoryStudent", 1000}},
       {{"STO:NO", "+STO:Number | unique, OPT, NOCASE, PRIMARY, auto-numbered"}},
       {"1 STO:Number 1..250 | STO:Number | 1 .. 250",
        "26 STO:ImageDisplay ]R[]S[ | STO:ImageDisplay | 'Rectangular','Sideways'"}},
      {StorybookComprehensionTable(),
       "GLO:F_StorybookComprehension",
       7262,
       17,
       0,
       {{"STC:NUMBER", 0, "BYTE"},
        {"STC:QUESTIONA", 1, "STRING(60)"},
        {"STC:AnswerCorrect", 481, "STRING(60)", 8},
        {"STC:ANSWERDUMMY3", 1921, "STRING(60)", 8},
        {"STC:SAYBEFORE", 2401, "STRING(300)", 8},
        {"STC:SAYAFTER", 4801, "STRING(300)", 8},
        {"STC:STUANSWER", 7201, "STRING(60)"},
        {"STC:Active", 7261, "BYTE"}},
       {},
       {{"STC:NUMBERKEY", "+STC:NUMBER | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""},
        {"STC:AKEY", "+STC:QUESTIONA | DUP, OPT, NOCASE, registered as \"by A\""},
        {"STC:BKEY", "+STC:QUESTIONB | DUP, OPT, NOCASE, registered as \"by B\""},
        {"STC:CKEY", "+STC:QUESTIONC | DUP, OPT, NOCASE, registered as \"by C\""},
        {"STC:DKEY", "+STC:QUESTIOND | DUP, OPT, NOCASE, registered as \"by D\""},
        {"STC:EKEY", "+STC:QUESTIONE | DUP, OPT, NOCASE, registered as \"by E\""},
        {"STC:FKEY", "+STC:QUESTIONF | DUP, OPT, NOCASE, registered as \"by F\""},
        {"STC:GKEY", "+STC:QUESTIONG | DUP, OPT, NOCASE, registered as \"by G\""},
        {"STC:HKEY", "+STC:QUESTIONH | DUP, OPT, NOCASE, registered as \"by H\""}},
       {"1 STC:NUMBER 0..250 | Limited to 250 | 0 .. 250"}},
      {DiscussionTopicsTable(),
       "GLO:F_DiscussionTopics",
       805,
       11,
       8,
       {{"DIS:NUMBER", 0, "SHORT"}, {"DIS:SUBTHEMENO", 2, "SHORT"}, {"DIS:REFERENCE", 4, "STRING(1)"},
        {"DIS:POINTA", 5, "STRING(100)"}, {"DIS:POINTH", 705, "STRING(100)"}},
       {{"DIS:TopicA", 1000}, {"DIS:Topice", 1000}, {"DIS:TopicH", 1000}},
       {{"DIS:NumberKey", "+DIS:NUMBER | unique, OPT, NOCASE, auto-numbered"}},
       {}},
  };
  for (const TableCase& c : cases) checkTable(c);
}

TEST_F(LessonTextTables, LessonFilesAreNamedByLessonAndKind) {
  const struct {
    QString name;
    const char* expected;
  } cases[] = {
      {dialoguesFileName(7), "C:\\ZVQ_Main\\LexoMain\\DI7.tps"},
      {storyBookFileName(1234), "C:\\ZVQ_Main\\LexoMain\\ST1234.tps"},
      {storybookComprehensionFileName("D", 7), "C:\\ZVQ_Main\\LexoMain\\COD7.tps"},
      {storybookComprehensionFileName("S", 7), "C:\\ZVQ_Main\\LexoMain\\COS7.tps"},
      {storybookComprehensionFileName("P", 257), "C:\\ZVQ_Main\\LexoMain\\COP257.tps"},
      {storybookComprehensionFileName("d", 7), ""},
      {storybookComprehensionFileName("T", 7), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, QString::fromLatin1(c.expected));
}

// One layout serves every lesson in turn: close, rename, open again.
TEST_F(LessonTextTables, EachLessonHasItsOwnDialogueFile) {
  d.Relate.Dialogues.Open();
  d.Access.Dialogues.primeRecord();
  d.DIA.ImageDisplay = "R";  // no initial value, and a blank one fails its rule
  d.DIA.StoryA1 = "Guten Morgen!";
  ASSERT_EQ(d.Access.Dialogues.insert(), Status::Ok);
  d.Relate.Dialogues.Close();

  GLO.F_Dialogues = dialoguesFileName(8);
  d.Relate.Dialogues.Open();
  EXPECT_EQ(d.Access.Dialogues.records(), 0) << "a lesson without a dialogue starts empty";
  d.Relate.Dialogues.Close();
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/DI7.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/DI8.tps")));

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
  d.Access.Dialogues.primeRecord();
  EXPECT_EQ(d.DIA.ShowPerson.str(), QStringLiteral("B"));
  EXPECT_EQ(d.DIA.TEACHERON.toInt(), 0);
  EXPECT_EQ(d.DIA.Number.toInt(), 1);
  EXPECT_EQ(d.Access.Dialogues.tryInsert(), Status::RuleFailed) << "the orientation has no initial value";
  d.DIA.ImageDisplay = "S";
  ASSERT_EQ(d.Access.Dialogues.insert(), Status::Ok);
  d.Access.Dialogues.primeRecord();
  EXPECT_EQ(d.DIA.Number.toInt(), 2) << "the next free line number";
  d.Relate.Dialogues.Close();

  d.Relate.StoryBook.Open();
  d.Access.StoryBook.primeRecord();
  EXPECT_EQ(d.STO.TEACHERON.toInt(), 0);
  EXPECT_EQ(d.STO.Number.toInt(), 1);
  d.Relate.StoryBook.Close();

  d.Relate.StorybookComprehension.Open();
  d.Access.StorybookComprehension.primeRecord();
  EXPECT_EQ(d.STC.Active.toInt(), 1);
  EXPECT_EQ(d.STC.NUMBER.toInt(), 1);
  d.Relate.StorybookComprehension.Close();

  d.Relate.DiscussionTopics.Open();
  d.Access.DiscussionTopics.primeRecord();
  EXPECT_EQ(d.DIS.NUMBER.toInt(), 1);
  EXPECT_TRUE(d.DIS.SUBTHEMENO.isBlank() && d.DIS.REFERENCE.isBlank()) << "the topics have no initial values";
  d.Relate.DiscussionTopics.Close();
}

TEST_F(LessonTextTables, RulesRefuseWhatTheFormsMayNotStore) {
  struct Case {
    tables::FileManager& manager;
    int number;
    const char* field;
    QVariant value;
    int level;
  } cases[] = {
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
  for (const Case& c : cases) {
    tables::FieldRef f = c.manager.buffer().field(QLatin1String(c.field));
    if (c.value.typeId() == QMetaType::QString)
      f = c.value.toString();
    else
      f = c.value.toInt();
    EXPECT_EQ(c.manager.tryValidateField(c.number), c.level) << c.field << " " << qPrintable(c.value.toString());
  }
  EXPECT_TRUE(boxes.ids().empty()) << "the checks without messages show nothing";

  d.DIA.Number = 251;
  EXPECT_EQ(d.Access.Dialogues.validateFieldServer(1, true), LevelNotify);
  d.DIA.ShowPerson = "X";
  EXPECT_EQ(d.Access.Dialogues.validateFieldServer(39, true), LevelNotify);
  d.STC.NUMBER = 251;
  EXPECT_EQ(d.Access.StorybookComprehension.validateFieldServer(1, true), LevelNotify);
  const std::vector<ShownMessage> shown = boxes.shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, QStringLiteral("Range Error"));
  EXPECT_EQ(shown[0].text, QStringLiteral("The value of DIA:Number must be in range 1 .. 250."));
  EXPECT_EQ(shown[1].title, QStringLiteral("Value Error"));
  EXPECT_EQ(shown[1].text, QStringLiteral("The value of DIA:ShowPerson must be in the list : 'Both','First','Second'."));
  EXPECT_EQ(shown[2].text, QStringLiteral("The value of Limited to 250 must be in range 0 .. 250."));
}

// Question 0 passes its rule but is outside the optional number key: it can be stored and read in
// file order, never found by number.
TEST_F(LessonTextTables, QuestionZeroIsStoredButNotKeyed) {
  d.Relate.StorybookComprehension.Open();
  d.Access.StorybookComprehension.primeRecord();
  d.STC.NUMBER = 0;
  d.STC.QUESTIONA = "Wer kommt?";
  d.STC.AnswerCorrect[1] = "Anna";
  d.STC.AnswerCorrect[8] = "Anna-8";
  ASSERT_EQ(d.Access.StorybookComprehension.insert(), Status::Ok);
  d.STC.clear();
  d.STC.NUMBER = 0;
  EXPECT_EQ(d.Access.StorybookComprehension.fetch(d.STC.NUMBERKEY), Status::NotFound);
  d.Access.StorybookComprehension.setOrder(nullptr);
  ASSERT_EQ(d.Access.StorybookComprehension.next(), Status::Ok);
  EXPECT_EQ(d.STC.QUESTIONA.str(), QStringLiteral("Wer kommt?"));
  EXPECT_EQ(d.STC.AnswerCorrect[8].str(), QStringLiteral("Anna-8")) << "each element is stored";
  d.STC.QUESTIONA = "WER KOMMT?";
  EXPECT_EQ(d.Access.StorybookComprehension.fetch(d.STC.AKEY), Status::Ok) << "the question keys ignore case";
  d.Relate.StorybookComprehension.Close();
}

TEST_F(LessonTextTables, FifthTopicMemoKeepsItsLowerCaseName) {
  d.Relate.DiscussionTopics.Open();
  d.Access.DiscussionTopics.primeRecord();
  d.DIS.SUBTHEMENO = 7;
  d.DIS.REFERENCE = "D";
  d.DIS.Topice = "Thema fünf";
  ASSERT_EQ(d.Access.DiscussionTopics.insert(), Status::Ok);
  d.Relate.DiscussionTopics.Close();

  Context other;
  auto& o = dict(other);
  o.Relate.DiscussionTopics.Open();
  o.Access.DiscussionTopics.setOrder(nullptr);
  ASSERT_EQ(o.Access.DiscussionTopics.next(), Status::Ok);
  EXPECT_EQ(o.DIS.field(QStringLiteral("DIS:Topice")).str(), QStringLiteral("Thema fünf"));
  EXPECT_EQ(o.DIS.SUBTHEMENO.toInt(), 7);
  o.Relate.DiscussionTopics.Close();
}

}  // namespace
