// The word tables through the per-context dictionary: layouts against the stored record images,
// keys and rules as declared, what a primed record holds, the list-number and word-type rules,
// word pairs that differ only in case, the don't-know list keeping lessons past 255 apart, the
// own vocabulary's numbering up to its 250 words, and the names of the word-list files.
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
};

// A table as its declaration must read: the record image, probes spread over it, every key in
// order ("components | attributes") and every rule in order ("number field check | field text |
// rule text").
struct TableCase {
  const tables::TableDecl& decl;
  const char* fileNameGlobal;
  int bytes;
  int fields;
  int memos;
  std::vector<FieldProbe> probes;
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
  }
  ASSERT_EQ(c.decl.keys.size(), c.keys.size());
  for (size_t i = 0; i < c.keys.size(); ++i) {
    EXPECT_EQ(c.decl.keys[i].name, QLatin1String(c.keys[i].first));
    EXPECT_EQ(keyText(c.decl.keys[i]), QLatin1String(c.keys[i].second)) << c.keys[i].first;
  }
  ASSERT_EQ(c.decl.rules.size(), c.rules.size());
  for (size_t i = 0; i < c.rules.size(); ++i) EXPECT_EQ(ruleText(c.decl.rules[i]), QLatin1String(c.rules[i]));
}

class VocabularyTables : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.F_LEXOUNLIMITED = wordListFileName(WordListFile::LessonPhrases, 7);
    GLO.F_LexoOwn = lexoOwnFileName("17", "1", "2");
    GLO.F_Lexo_StuDontKnow = "C:\\ZVQ_Main\\MyLexo\\17.voc";
    GLO.F_Askews = "C:\\ZVQ_Main\\LexoMain\\Askew.tps";
  }

  // Adds own words numbered by `numbers`, each its own word pair, in one transaction.
  void addOwnWords(const std::vector<int>& numbers) {
    d.Relate.Lexo_Own.Open();
    ASSERT_TRUE(d.Access.Lexo_Own.beginTransaction());
    for (int n : numbers) {
      d.Access.Lexo_Own.primeRecord();
      d.VMEIN.ExerciseNO = n;
      d.VMEIN.Sentence1 = QStringLiteral("Wort%1").arg(n);
      d.VMEIN.Sentence2 = QStringLiteral("word%1").arg(n);
      ASSERT_EQ(d.Access.Lexo_Own.insert(), Status::Ok) << n;
    }
    ASSERT_TRUE(d.Access.Lexo_Own.commit());
    d.Relate.Lexo_Own.Close();
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  Dictionary& d = (DctInit(ctx), dict(ctx));
};

TEST_F(VocabularyTables, DeclarationsMatchTheStoredFiles) {
  const TableCase cases[] = {
      {Lexo_UnlimitedTable(),
       "GLO:F_LEXOUNLIMITED",
       2057,
       70,
       8,
       {{"VOU:VOCABNO", 0, "SHORT"},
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
       {{"VOU:NO", "+VOU:VOCABNO | DUP, OPT, NOCASE, auto-numbered"},
        {"VOU:StorybookVocabKey", "+VOU:DICTNUMBER +VOU:HeaderNO | DUP, OPT, NOCASE"},
        {"VOU:VocabNOD", "-VOU:VOCABNO | DUP, OPT, NOCASE"},
        {"VOU:GrabWordKey", "+VOU:DICTNUMBER +VOU:FIELDINMAIN | DUP, OPT, NOCASE"},
        {"VOU:PicturebookKey", "+VOU:VOCABNO +VOU:HeaderNO | DUP, OPT, NOCASE"}},
       {"1 VOU:VOCABNO 1..250 | Vocab ListNumber : used in Picturebook for user numbering | 1 .. 250"}},
      {Lexo_OwnTable(),
       "GLO:F_LexoOwn",
       183,
       13,
       0,
       {{"VMEIN:ExerciseNO", 0, "SHORT"},
        {"VMEIN:DIRECT", 9, "BYTE"},
        {"VMEIN:Sentence1", 10, "STRING(40)"},
        {"VMEIN:Sentence2", 50, "STRING(40)"},
        {"VMEIN:FROM", 92, "STRING(20)"},
        {"VMEIN:Filter", 182, "STRING(1)"}},
       {{"VMEIN:NO", "+VMEIN:ExerciseNO | DUP, NOCASE, auto-numbered"},
        {"VMEIN:Lan1Key", "+VMEIN:Sentence1 | DUP, OPT, NOCASE"},
        {"VMEIN:Lan2Key", "+VMEIN:Sentence2 | DUP, OPT, NOCASE"},
        {"VMEIN:LANKEY", "+VMEIN:Sentence1 +VMEIN:Sentence2 | unique, OPT, NOCASE, registered as \"by Language\""}},
       {"1 VMEIN:ExerciseNO 1..250 | VMEIN:ExerciseNO | 1 .. 250"}},
      // The lesson number is two bytes wide (lessons run to 9999), so the record is one byte
      // longer than the one-byte layout and every field after it one byte further on.
      {Lexo_StuDontKnowTable(),
       "GLO:F_Lexo_StuDontKnow",
       457,
       17,
       0,
       {{"SDN:EXERCISENO", 0, "BYTE"},
        {"SDN:HEADERNO", 1, "SHORT"},
        {"SDN:WORDTYPE", 3, "STRING(3)"},
        {"SDN:SENTENCE1", 6, "STRING(40)"},
        {"SDN:SENTENCE10", 366, "STRING(40)"},
        {"SDN:IMAGE", 406, "STRING(34)"},
        {"SDN:SELECT", 452, "BYTE"},
        {"SDN:LASTUPDATE", 453, "LONG"}},
       {{"SDN:NO", "+SDN:HEADERNO +SDN:EXERCISENO | unique, OPT, NOCASE, auto-numbered"}},
       {"1 SDN:EXERCISENO 1..250 | SDN:ExerciseNO | 1 .. 250"}},
      {Lexo_Unlimited_TransferTable(),
       "GLO:F_Lexo_Unlimited_Transfer",
       486,
       20,
       0,
       {{"VOUT:EXERCISENO", 0, "SHORT"},
        {"VOUT:WORDTYPE", 6, "STRING(3)"},
        {"VOUT:SENTENCE10", 369, "STRING(40)"},
        {"VOUT:PREFIXNEED2", 410, "BYTE"},
        {"VOUT:LASTUPDATE", 482, "LONG"}},
       {{"VOUT:NO", "+VOUT:EXERCISENO | unique, OPT, NOCASE, auto-numbered"}},
       {"1 VOUT:EXERCISENO 1..250 | VOUT:ExerciseNO | 1 .. 250",
        "4 VOUT:WORDTYPE ]NOU[]VER[]ADJ[]PRP[]PRO[]ADV[]ART[]AAA[]ZZZ[ | VOUT:WordType | "
        "'Noun','Verb','Adjektive','Preposition','Pronoun','Adverb','Article','Phrase','Undefined'"}},
      {AskewsTable(),
       "GLO:F_Askews",
       33,
       5,
       0,
       {{"HIL:LETTER", 0, "STRING(1)"}, {"HIL:KBKEYCODE", 16, "STRING(15)"}, {"HIL:ASCIIKEYCODE", 31, "BYTE"},
        {"HIL:Active", 32, "BYTE"}},
       {{"HIL:LETTERKEY", "+HIL:LETTER | DUP, OPT, NOCASE, registered as \"by Letter\""},
        {"HIL:KBCODEKEY", "+HIL:KBKEYCODE | DUP, OPT, NOCASE, registered as \"by KBCode\""},
        {"HIL:ASCIICODEKEY", "+HIL:ASCIIKEYCODE | DUP, OPT, NOCASE, registered as \"By ASCII\""},
        {"HIL:CODEKEY", "+HIL:COMBICODE | DUP, OPT, NOCASE, registered as \"by  Key Combination\""}},
       {}},
  };
  for (const TableCase& c : cases) checkTable(c);
  EXPECT_EQ(Lexo_UnlimitedTable().memoOf("VOU:BubbleExample8")->size, 1000);
}

TEST_F(VocabularyTables, WordListAndOwnFilesAreNamedAsTheSettersBuildThem) {
  const struct {
    QString name;
    const char* expected;
  } cases[] = {
      {wordListFileName(WordListFile::LessonPhrases, 7), "C:\\ZVQ_Main\\LexoMain\\PHRA7.tps"},
      {wordListFileName(WordListFile::BookPhrases, 3), "C:\\ZVQ_Main\\LexoMain\\PHRBk3.tps"},
      {wordListFileName(WordListFile::GrammarPhrases, 12), "C:\\ZVQ_Main\\LexoMain\\GPHRA12.tps"},
      {wordListFileName(WordListFile::AllPhrases), "C:\\ZVQ_Main\\LexoMain\\VocAll.tps"},
      {wordListFileName(WordListFile::PictureVocabulary, 9), "C:\\ZVQ_Main\\LexoMain\\VocPic.tps"},
      {wordListFileName(WordListFile::BookPictureVocabulary, 3), "C:\\ZVQ_Main\\LexoMain\\VocBk3.tps"},
      {lexoOwnFileName("17      ", "1", "2"), "C:\\ZVQ_Main\\MyLexo\\STU17H1L2V.tps"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, QString::fromLatin1(c.expected));
}

TEST_F(VocabularyTables, PrimedRecordsCarryTheirInitialValues) {
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.primeRecord();
  for (const char* type : {"VOU:WORDTYPE", "VOU:WORDTYPE1", "VOU:WORDTYPE5", "VOU:WORDTYPE8"})
    EXPECT_EQ(d.VOU.field(QLatin1String(type)).str(), QStringLiteral("ZZZ")) << type;
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(d.VOU.field(QStringLiteral("VOU:FIG%1").arg(i)).toInt(), 0);
  EXPECT_EQ(d.VOU.SKIPPIEON.toInt(), 1);
  EXPECT_EQ(d.VOU.SELECT.toInt(), 0);
  EXPECT_EQ(d.VOU.VOCABNO.toInt(), 1);
  d.Relate.Lexo_Unlimited.Close();
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/PHRA7.tps")));

  d.Relate.Lexo_Own.Open();
  d.Access.Lexo_Own.primeRecord();
  EXPECT_EQ(d.VMEIN.WORDTYPE.str(), QStringLiteral("ZZZ"));
  d.Relate.Lexo_Own.Close();
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/MyLexo/STU17H1L2V.tps")));

  // Nothing in the program names the transfer file; the test gives it one to prime through.
  GLO.F_Lexo_Unlimited_Transfer = "C:\\ZVQ_Main\\MyLexo\\Transfer.tps";
  d.Relate.Lexo_Unlimited_Transfer.Open();
  d.VOUT.WORDTYPE = "NOU";
  d.VOUT.SELECT = 1;
  d.Access.Lexo_Unlimited_Transfer.primeRecord();
  EXPECT_EQ(d.VOUT.WORDTYPE.str(), QStringLiteral("ZZZ"));
  EXPECT_EQ(d.VOUT.SELECT.toInt(), 0);
  d.Relate.Lexo_Unlimited_Transfer.Close();
}

TEST_F(VocabularyTables, ListNumbersAndWordTypesAreChecked) {
  struct Case {
    tables::FileManager& manager;
    int number;
    const char* field;
    QVariant value;
    int level;
  } cases[] = {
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
  for (const Case& c : cases) {
    tables::FieldRef f = c.manager.buffer().field(QLatin1String(c.field));
    if (c.value.typeId() == QMetaType::QString)
      f = c.value.toString();
    else
      f = c.value.toInt();
    EXPECT_EQ(c.manager.tryValidateField(c.number), c.level) << c.field << " " << qPrintable(c.value.toString());
  }
  EXPECT_TRUE(boxes.ids().empty());

  d.VOU.VOCABNO = 251;
  EXPECT_EQ(d.Access.Lexo_Unlimited.validateFieldServer(1, true), LevelNotify);
  d.VOUT.WORDTYPE = "XPR";
  EXPECT_EQ(d.Access.Lexo_Unlimited_Transfer.validateFieldServer(4, true), LevelNotify);
  const std::vector<ShownMessage> shown = boxes.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, QStringLiteral("The value of Vocab ListNumber : used in Picturebook for user numbering must "
                                          "be in range 1 .. 250."));
  EXPECT_EQ(shown[1].title, QStringLiteral("Value Error"));
  EXPECT_EQ(shown[1].text, QStringLiteral("The value of VOUT:WordType must be in the list : 'Noun','Verb','Adjektive',"
                                          "'Preposition','Pronoun','Adverb','Article','Phrase','Undefined'."));
}

TEST_F(VocabularyTables, OwnWordPairIsStoredOnceWhateverItsCase) {
  addOwnWords({1});
  d.Relate.Lexo_Own.Open();
  d.Access.Lexo_Own.primeRecord();
  d.VMEIN.ExerciseNO = 2;
  d.VMEIN.Sentence1 = "WORT1";
  d.VMEIN.Sentence2 = "Word1";
  EXPECT_EQ(d.Access.Lexo_Own.tryInsert(), Status::DuplicateKey);
  EXPECT_TRUE(boxes.ids().empty()) << "a direct add only fails";
  EXPECT_EQ(d.Access.Lexo_Own.insert(), Status::DuplicateKey);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("Adding this record creates a duplicate entry for the key: by Language"));

  d.VMEIN.clear();
  d.VMEIN.Sentence1 = "wort1";
  d.VMEIN.Sentence2 = "WORD1";
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY), Status::Ok) << "the look-up before a copy finds the pair";
  EXPECT_EQ(d.VMEIN.ExerciseNO.toInt(), 1);
  EXPECT_EQ(d.Access.Lexo_Own.records(), 1);
  d.Relate.Lexo_Own.Close();
}

// Own words number from 1 to 250.  Numbering by count or by highest plus one runs past 250 after
// deletions, where the range rule refuses every new word for good; the lowest free number never
// does.
TEST_F(VocabularyTables, OwnWordTakesTheLowestFreeNumberUntilTheListIsFull) {
  EXPECT_EQ(nextOwnWordNumber(ctx), 1) << "an empty (and new) own list starts at 1";

  std::vector<int> all;
  for (int n = 1; n <= MaxOwnWords; ++n)
    if (n != 17) all.push_back(n);
  addOwnWords(all);
  ASSERT_FALSE(HasFatalFailure());

  // The caller may be building the new word in the buffer already.
  d.Relate.Lexo_Own.Open();
  d.Access.Lexo_Own.primeRecord();
  EXPECT_EQ(d.VMEIN.ExerciseNO.toInt(), 251) << "priming alone would number past the rule";
  d.VMEIN.Sentence1 = "Baum";
  d.VMEIN.Sentence2 = "tree";
  const std::optional<int> next = nextOwnWordNumber(ctx);
  ASSERT_EQ(next, 17);
  EXPECT_EQ(d.VMEIN.Sentence1.str(), QStringLiteral("Baum")) << "the buffer is left as it was";
  d.VMEIN.ExerciseNO = *next;
  ASSERT_EQ(d.Access.Lexo_Own.insert(), Status::Ok);
  d.Relate.Lexo_Own.Close();
  EXPECT_TRUE(boxes.ids().empty());

  EXPECT_FALSE(nextOwnWordNumber(ctx).has_value()) << "all 250 numbers are in use";
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().back().id, OwnVocabularyFullMessage);
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Own Vocabulary Full"));
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Your own vocabulary already holds 250 words, the most it can "
                                                      "keep.  Delete a word before you add a new one."));

  // Deleting any word makes its number free again.
  d.Relate.Lexo_Own.Open();
  d.VMEIN.ExerciseNO = 123;
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.NO), Status::Ok);
  ASSERT_EQ(d.Access.Lexo_Own.deleteRecord(), Status::Ok);
  d.Relate.Lexo_Own.Close();
  EXPECT_EQ(nextOwnWordNumber(ctx), 123);
}

// The lesson number spans every lesson: with one byte, lesson 257 was filed as lesson 1 and its
// words collided with lesson 1's on the unique key.
TEST_F(VocabularyTables, DontKnowEntriesOfLessonsPast255StayApart) {
  d.Relate.Lexo_StuDontKnow.Open();
  auto add = [&](int lesson, int word, const char* text) {
    d.SDN.clear();
    d.SDN.HEADERNO = lesson;
    d.SDN.EXERCISENO = word;
    d.SDN.SENTENCE1 = text;
    return d.Access.Lexo_StuDontKnow.insertDirect();
  };
  ASSERT_EQ(add(1, 5, "eins"), Status::Ok);
  ASSERT_EQ(add(257, 5, "zweihundertsiebenundfünfzig"), Status::Ok);
  ASSERT_EQ(add(9999, 5, "letzte"), Status::Ok);
  EXPECT_EQ(add(257, 5, "wieder"), Status::DuplicateKey) << "a word of a lesson is stored once";
  const std::pair<int, const char*> stored[] = {{1, "eins"}, {257, "zweihundertsiebenundfünfzig"}, {9999, "letzte"}};
  for (const auto& [lesson, text] : stored) {
    d.SDN.clear();
    d.SDN.HEADERNO = lesson;
    d.SDN.EXERCISENO = 5;
    ASSERT_EQ(d.Access.Lexo_StuDontKnow.fetch(d.SDN.NO), Status::Ok) << lesson;
    EXPECT_EQ(d.SDN.HEADERNO.toInt(), lesson);
    EXPECT_EQ(d.SDN.SENTENCE1.str(), QString::fromUtf8(text));
  }

  // Numbering through the manager counts within the lesson.
  d.Access.Lexo_StuDontKnow.primeRecord();
  d.SDN.HEADERNO = 257;
  d.Access.Lexo_StuDontKnow.primeAutoNumber();
  EXPECT_EQ(d.SDN.EXERCISENO.toInt(), 6);

  // Lesson 0 word 0 is outside the optional key.
  ASSERT_EQ(add(0, 0, "ohne"), Status::Ok);
  d.SDN.clear();
  EXPECT_EQ(d.Access.Lexo_StuDontKnow.fetch(d.SDN.NO), Status::NotFound);
  EXPECT_EQ(d.Access.Lexo_StuDontKnow.records(), 4);
  d.Relate.Lexo_StuDontKnow.Close();
  EXPECT_EQ(boxes.ids(), std::vector<int>{msg::DuplicateKey}) << "only the second add of lesson 257 word 5";
}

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
  ASSERT_EQ(add("Ä", "Alt+Shift+A", "1345", 1), Status::Ok);
  ASSERT_EQ(add("ß", "Alt+S", "1107", 0), Status::Ok);
  d.HIL.clear();
  d.HIL.KBKEYCODE = "1345";
  ASSERT_EQ(d.Access.Askews.fetch(d.HIL.KBCODEKEY), Status::Ok);
  EXPECT_EQ(d.HIL.LETTER.str(), QStringLiteral("Ä"));
  d.HIL.LETTER = "ä";
  EXPECT_EQ(d.Access.Askews.fetch(d.HIL.LETTERKEY), Status::Ok) << "the letter key ignores case";
  d.Relate.Askews.Close();
}

}  // namespace
