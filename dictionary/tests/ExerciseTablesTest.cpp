// The exercise question tables: layouts, keys, rules and initial values read back from their
// declarations and real files; the question-number and picture-orientation rules at their
// edges; the descending number key; and the file names the procedures use.
#include "TableDeclarationChecks.h"

#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// Names the three exercise files before a test opens any table, since each table finds its file
// through a GLO:F_ global. The "2" given for the multiple choice file ends up as BooBoo2.tps.
class ExerciseTables : public test::DictionaryFixture {
 protected:
  void SetUp() override {
    DictionaryFixture::SetUp();
    useUserFolderOnDriveC();
    GLO.F_ExerciseMultiChoice_Lexo = multiChoiceFileName("2");
    GLO.F_Hybrid = hybridFileName(":\\ZVQ_Main\\LexoMain\\Hybrid12.tps");
    GLO.F_StrukturUbung = strukturUbungFileName(":\\ZVQ_Main\\LexoMain\\Struk12.tps");
  }
};

TEST_F(ExerciseTables, LayoutsMatchTheStoredRecordImages) {
  // Each probe gives a field's name, its byte offset in the record and its type. The last probe of
  // each table closes the record: SCORE at 1662 takes one byte and makes 1663, and SHOWLINE4 at
  // 1734 takes 100 and makes 1834. Memos lie outside these totals, since three of the multiple
  // choice memos alone hold 3000 bytes. A field inserted or resized in the middle moves every
  // later offset and stops existing files from matching.
  const test::TableLayout cases[] = {
      {.decl = ExerciseMultiChoice_LexoTable(),
       .prefix = "MUC1", .version = 10, .fileNameGlobal = "GLO:F_ExerciseMultiChoice_Lexo",
       .bytes = 1663, .fields = 49, .memos = 7,
       .probes = {{"MUC1:NUMBER", 0, "SHORT"},
                  {"MUC1:QUESTIONIS", 3, "STRING(100)"},
                  {"MUC1:QUESTIONH", 803, "STRING(100)"},
                  {"MUC1:ANSWER1CORRECT", 903, "BYTE"},
                  {"MUC1:IMAGEDIRECT1", 1166, "CSTRING(20)"},
                  {"MUC1:IMAGEPOSITION5", 1270, "STRING(1)"},
                  {"MUC1:SOUNDANSWER", 1522, "CSTRING(50)"},
                  {"MUC1:REFERBACK", 1622, "STRING(40)"},
                  {"MUC1:SCORE", 1662, "BYTE"}},
       .memoSizes = {{"MUC1:Teacher", 1000}, {"MUC1:Question", 1000}, {"MUC1:Answer5", 1000}}},
      {.decl = HybridTable(), .prefix = "HYB", .version = 13, .fileNameGlobal = "GLO:F_Hybrid",
       .bytes = 1861, .fields = 45, .memos = 0,
       .probes = {{"HYB:NUMBER", 0, "BYTE"},
                  {"HYB:QUESTIONIMAGE1", 2, "CSTRING(50)"},
                  {"HYB:IMAGENAME4", 262, "STRING(20)"},
                  {"HYB:QUESTIONSHOW", 292, "STRING(60)"},
                  {"HYB:ANSWERCORRECT1", 1153, "STRING(100)"},
                  {"HYB:ANSWERDUMMY3SOUNDON", 1658, "BYTE"},
                  {"HYB:Active", 1859, "BYTE"},
                  {"HYB:HASDONE", 1860, "BYTE"}}},
      {.decl = StrukturUbungTable(), .prefix = "STR", .version = 7, .fileNameGlobal = "GLO:F_StrukturUbung",
       .bytes = 1834, .fields = 68, .memos = 9,
       .probes = {{"STR:REFERENCE", 0, "STRING(30)"},
                  {"STR:LessonFrom", 30, "SHORT"},
                  {"STR:FIELDE8", 818, "STRING(20)"},
                  {"STR:WORDORDER1", 978, "STRING(8)"},
                  {"STR:USEPUNCTUATION4", 1433, "STRING(1)"},
                  {"STR:SHOWLINE4", 1734, "STRING(100)"}},
       .memoSizes = {{"STR:Instruction", 1000}, {"STR:Instruction8", 1000}}},
  };
  for (const test::TableLayout& c : cases) test::expectLayout(c);
}

TEST_F(ExerciseTables, KeysAsDeclared) {
  // A plus sign means ascending and a minus sign descending. DUP lets several records share a key
  // value, OPT leaves records with an empty or zero key out of the index, and NOCASE ignores
  // letter case.
  test::expectKeys(ExerciseMultiChoice_LexoTable(),
                   {{"MUC1:TOPICKEY", "+MUC1:QUESTIONIS | DUP, OPT, NOCASE, registered as \"by Topic\""},
                    {"MUC1:NUMBERKEY", "+MUC1:NUMBER | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""}});
  // Both keys run over the same number. Uniqueness and numbering belong to the ascending one,
  // while the descending one only offers the reverse order.
  std::vector<test::KeyProbe> hybrid = {
      {"HYB:NUMBERKEY", "+HYB:NUMBER | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""},
      {"HYB:NumberDownKey", "-HYB:NUMBER | DUP, OPT, NOCASE"},
  };
  // Builds one key per question column; the letter A gives HYB:AKEY over HYB:QUESTIONA, registered
  // as "by A".
  for (const QChar letter : QStringLiteral("ABCDEFGH"))
    hybrid.push_back({QStringLiteral("HYB:%1KEY").arg(letter),
                      QStringLiteral("+HYB:QUESTION%1 | DUP, OPT, NOCASE, registered as \"by %1\"").arg(letter)});
  test::expectKeys(HybridTable(), hybrid);
  test::expectKeys(StrukturUbungTable(), {{"STR:ReferenceKey", "+STR:REFERENCE | DUP, OPT, NOCASE"},
                                          {"STR:LessonKey", "+STR:LessonFrom | DUP, OPT, NOCASE"}});
}

TEST_F(ExerciseTables, RulesAsDeclared) {
  // A rule reads as field number, field, allowed values, the name used in messages, and the
  // allowed values as messages show them.
  std::vector<QString> multiChoice = {"1 MUC1:NUMBER 0..250 | MUC1:Number | 0 .. 250"};
  // The five orientation fields sit side by side, so i = 1 gives field 42 and i = 5 gives field
  // 46. The edge test below passes these same numbers to the validator.
  for (int i = 1; i <= 5; ++i)
    multiChoice.push_back(
        QStringLiteral("%1 MUC1:IMAGEPOSITION%2 ]L[]P[ | MUC1:ImagePosition%2 | 'Landscape','Portrait'").arg(41 + i).arg(i));
  test::expectRules(ExerciseMultiChoice_LexoTable(), multiChoice);
  test::expectRules(HybridTable(), {"1 HYB:NUMBER 0..250 | Limited to 250 | 0 .. 250"});
  test::expectRules(StrukturUbungTable(), {});
}

TEST_F(ExerciseTables, PrimedQuestionsCarryTheirInitialValues) {
  {
    const test::PrimedRecord primed(d.Relate.ExerciseMultiChoice_Lexo);
    auto& m = d.MUC1;
    // This value comes from the auto-numbered key, not from a fixed initial value: with three
    // questions stored, priming gives 4.
    EXPECT_EQ(m.NUMBER.toInt(), 1) << "the first question of an empty file";
    EXPECT_EQ(m.MULTI.toInt(), 0);
    EXPECT_EQ(m.ACTIVE.toInt(), 1);
    EXPECT_EQ(m.TRACER.toInt(), 1);
    EXPECT_EQ(m.PLUSSI.toInt(), 0);
    EXPECT_EQ(m.SCORE.toInt(), 0);
    // The "L" has to be primed, because an empty orientation fails its list rule and the question
    // could then not be stored unchanged.
    for (auto position : {m.IMAGEPOSITION1, m.IMAGEPOSITION2, m.IMAGEPOSITION3, m.IMAGEPOSITION4, m.IMAGEPOSITION5})
      EXPECT_EQ(position.str(), QStringLiteral("L"));
    EXPECT_EQ(d.Access.ExerciseMultiChoice_Lexo.firstFailingRule(), 0) << "a primed question passes every rule";
  }
  {
    const test::PrimedRecord primed(d.Relate.Hybrid);
    auto& h = d.HYB;
    EXPECT_EQ(h.NUMBER.toInt(), 1);
    for (auto zero : {h.MULTI, h.QUESTIONSOUND1, h.QUESTIONSOUND2, h.QUESTIONSOUND3, h.QUESTIONSOUND4, h.PORTRAIT1,
                      h.PORTRAIT2, h.PORTRAIT3, h.PORTRAIT4, h.IMAGEPLUS, h.HYBRID})
      EXPECT_EQ(zero.toInt(), 0) << "slot " << zero.slot();
    for (auto one : {h.QUESTIONSHOWSOUNDON, h.ANSWEROK1SOUNDON, h.ANSWEROK2SOUNDON, h.BOTH, h.ANSWERDUMMY1SOUNDON,
                     h.ANSWERDUMMY2SOUNDON, h.ANSWERDUMMY3SOUNDON, h.Active, h.HASDONE})
      EXPECT_EQ(one.toInt(), 1) << "slot " << one.slot();
  }

  d.Relate.StrukturUbung.Open();
  // Dirties the buffer first, so that an empty reference afterwards can only be the work of
  // primeRecord.
  d.STR.REFERENCE = "leftover";
  d.Access.StrukturUbung.primeRecord();
  EXPECT_EQ(d.STR.REFERENCE.str(), QString()) << "a drill has no initial values; priming clears";
  EXPECT_EQ(d.Access.StrukturUbung.records(), 0);
  d.Relate.StrukturUbung.Close();

  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/BooBoo2.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/Hybrid12.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/Struk12.tps")));
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(ExerciseTables, QuestionNumberAndOrientationRulesAtTheirEdges) {
  auto& multi = d.Access.ExerciseMultiChoice_Lexo;
  auto& hybrid = d.Access.Hybrid;
  d.Relate.ExerciseMultiChoice_Lexo.Open();
  d.Relate.Hybrid.Open();
  multi.primeRecord();
  hybrid.primeRecord();
  // The field number counts from 1 and has to belong to the field in the same row, because the
  // value goes in through the field but the rule is picked by number.
  struct Case {
    tables::FileManager& manager;
    tables::FieldRef field;
    int fieldNumber;
    QVariant value;
    bool passes;
  } cases[] = {
      {multi, d.MUC1.NUMBER, 1, 0, true},
      {multi, d.MUC1.NUMBER, 1, 250, true},
      {multi, d.MUC1.NUMBER, 1, 251, false},
      {multi, d.MUC1.NUMBER, 1, -1, false},
      {multi, d.MUC1.IMAGEPOSITION1, 42, "P", true},
      {multi, d.MUC1.IMAGEPOSITION3, 44, "p", false},  // the list test is case-sensitive
      {multi, d.MUC1.IMAGEPOSITION5, 46, "", false},
      {hybrid, d.HYB.NUMBER, 1, 0, true},
      {hybrid, d.HYB.NUMBER, 1, 250, true},
      {hybrid, d.HYB.NUMBER, 1, 251, false},  // fits the BYTE, not the rule
      {hybrid, d.HYB.NUMBER, 1, 255, false},
  };
  for (Case& c : cases) {
    // Starts each case from a valid record, so a bad value from the row before cannot linger in
    // the buffer.
    c.manager.primeRecord();
    test::assign(c.field, c.value);
    // Makes sure the value arrived unchanged before the rule judges it. A BYTE holds 0 to 255, so
    // 251 and 255 reach the hybrid rule intact, while -1 is tried only on the SHORT of the
    // multiple choice table.
    EXPECT_EQ(c.field.str(), c.value.toString()) << "the value fits its field";
    EXPECT_EQ(c.manager.tryValidateField(c.fieldNumber), c.passes ? LevelBenign : LevelNotify)
        << qPrintable(c.manager.decl().label) << " field " << c.fieldNumber << " = " << qPrintable(c.value.toString());
  }
  EXPECT_TRUE(boxes.ids().empty());

  // The try call in the loop left no message box; validateFieldServer with true returns the same
  // level but also shows one. Its text names the field by the rule's label, here "Limited to 250".
  d.HYB.NUMBER = 251;
  EXPECT_EQ(hybrid.validateFieldServer(1, true), LevelNotify);
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Range Error"));
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("The value of Limited to 250 must be in range 0 .. 250."));
  d.MUC1.IMAGEPOSITION2 = "p";
  EXPECT_EQ(multi.validateFieldServer(43, true), LevelNotify);
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Value Error"));
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("The value of MUC1:ImagePosition2 must be in the list : 'Landscape','Portrait'."));

  // Through the manager the rule refuses the question; the exercise's own rewrite goes straight
  // to the file and is stored.
  EXPECT_EQ(hybrid.insert(), Status::RuleFailed);
  // The buffer still holds number 251. The count of zero shows that the refused insert wrote
  // nothing, so the single record counted next came from insertDirect.
  EXPECT_EQ(hybrid.records(), 0);
  EXPECT_EQ(hybrid.insertDirect(), Status::Ok);
  EXPECT_EQ(hybrid.records(), 1);
  d.Relate.Hybrid.Close();
  d.Relate.ExerciseMultiChoice_Lexo.Close();
}

TEST_F(ExerciseTables, HybridQuestionsByNumberUpAndDown) {
  auto& hybrid = d.Access.Hybrid;
  d.Relate.Hybrid.Open();
  const char* questions[] = {"Wo ist der Bahnhof?", "wie spät ist es?", "Was kostet das?"};
  for (const char* q : questions) {
    hybrid.primeRecord();
    d.HYB.QUESTIONA = q;
    ASSERT_EQ(hybrid.insert(), Status::Ok);
  }
  // Walks the whole file in the order of one key. Each next() loads a record into d.HYB, from
  // which the number is read, and the loop ends at the first status other than Ok.
  auto numbersBy = [&](const tables::KeyDecl& key) {
    std::vector<int> numbers;
    hybrid.setOrder(&key);
    while (hybrid.next() == Status::Ok) numbers.push_back(int(d.HYB.NUMBER.toInt()));
    return numbers;
  };
  EXPECT_EQ(numbersBy(d.HYB.NUMBERKEY), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(numbersBy(d.HYB.NumberDownKey), (std::vector<int>{3, 2, 1}));
  // Ignoring case, the order is "Was" (3), "wie" (2), "Wo" (1). By character code "Wo" would come
  // before "wie" and the result would be 3, 1, 2.
  EXPECT_EQ(numbersBy(d.HYB.AKEY), (std::vector<int>{3, 2, 1}))
      << "questions sort without regard to case: \"wie\" before \"Wo\"";
  hybrid.primeRecord();
  EXPECT_EQ(d.HYB.NUMBER.toInt(), 4);
  // Replaces the free number 4 with one already stored, so only the unique number key can refuse
  // this insert.
  d.HYB.NUMBER = 2;
  EXPECT_EQ(hybrid.tryInsert(), Status::DuplicateKey) << "question numbers are unique";
  d.Relate.Hybrid.Close();
}

TEST_F(ExerciseTables, DrillsOfALessonByTheLessonKey) {
  auto& drills = d.Access.StrukturUbung;
  d.Relate.StrukturUbung.Open();
  const struct {
    const char* reference;
    int lesson;
  } rows[] = {{"Verbs A", 5}, {"Verbs B", 6}, {"Nouns", 5}, {"Unplaced", 0}};
  for (const auto& r : rows) {
    drills.primeRecord();
    d.STR.REFERENCE = r.reference;
    d.STR.LessonFrom = r.lesson;
    ASSERT_EQ(drills.insert(), Status::Ok);
  }
  // Positions on the first drill of lesson 5. The key order goes on into later lessons, so the
  // loop has to test the lesson itself: it collects "Verbs A" and "Nouns", then stops at "Verbs B"
  // of lesson 6. Drills of the same lesson come back in the order they were stored.
  d.STR.clear();
  d.STR.LessonFrom = 5;
  drills.setOrderFromBuffer(d.STR.LessonKey);
  QStringList lesson5;
  while (drills.next() == Status::Ok && d.STR.LessonFrom.toInt() == 5) lesson5 << d.STR.REFERENCE.str();
  EXPECT_EQ(lesson5, (QStringList{"Verbs A", "Nouns"}));
  d.STR.clear();
  d.STR.LessonFrom = 0;
  EXPECT_EQ(drills.fetch(d.STR.LessonKey), Status::NotFound) << "a drill without a lesson is out of the optional key";
  // The lower-case spelling still finds "Verbs B" through the NOCASE key. The buffer held lesson 0
  // before, so the 6 must come from the file.
  d.STR.REFERENCE = "verbs b";
  ASSERT_EQ(drills.fetch(d.STR.ReferenceKey), Status::Ok);
  EXPECT_EQ(d.STR.LessonFrom.toInt(), 6);
  d.Relate.StrukturUbung.Close();
}

TEST_F(ExerciseTables, FileNamesAsTheProceduresBuildThem) {
  // The multiple choice name is built from a number alone, the other two from a path that starts
  // at the colon. Trailing blanks, as a fixed-length string carries them, are dropped.
  test::expectNames({
      {multiChoiceFileName("7"), "C:\\ZVQ_Main\\LexoMain\\BooBoo7.tps"},
      {hybridFileName(":\\ZVQ_Main\\LexoMain\\Hyb3.tps     "), "C:\\ZVQ_Main\\LexoMain\\Hyb3.tps"},
      {strukturUbungFileName(":\\ZVQ_Main\\LexoData\\Str3.tps  "), "C:\\ZVQ_Main\\LexoData\\Str3.tps"},
  });
  GLO.D_DataPath = "E";
  EXPECT_EQ(hybridFileName(":\\ZVQ_Main\\X.tps"), QStringLiteral("E:\\ZVQ_Main\\X.tps")) << "the data drive goes in front";
}

}  // namespace
