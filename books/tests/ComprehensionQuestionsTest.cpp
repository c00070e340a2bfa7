// The comprehension-question rules as tables of cases (slot placement over many seeded draws, the
// rows each answer mode shows, the answer check), and the answer page driven by real clicks.
#include "TestSupport.h"
#include "WindowDriving.h"
#include "books/ComprehensionPanel.h"
#include "books/ComprehensionQuestions.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/chance/RandomSource.h"
#include "platform/context/Context.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace lexo;
using namespace lexo::books;
using dictionary::GLO;

namespace {

// A question in language index 0 (Deutsch) and 1 (English).
StoredQuestion question(const char* correct, const char* w1, const char* w2, const char* w3, int number = 1) {
  // Builds an active question whose arguments fill the Deutsch answers only. An empty string
  // stands for an answer that was not filled in.
  StoredQuestion q;
  q.number = number;
  q.active = true;
  q.question[0] = QStringLiteral("Frage %1").arg(number);
  q.question[1] = QStringLiteral("Question %1").arg(number);
  q.correct[0] = QString::fromUtf8(correct);
  // The wrong answers are indexed by answer first and language second; the correct one by language
  // alone.
  q.wrong[0][0] = QString::fromUtf8(w1);
  q.wrong[1][0] = QString::fromUtf8(w2);
  q.wrong[2][0] = QString::fromUtf8(w3);
  // The English side is fixed at one right and one wrong answer, whatever the arguments, so
  // switching language can change the number of rows.
  q.correct[1] = QStringLiteral("right");
  q.wrong[0][1] = QStringLiteral("wrong");
  return q;
}

// A letter belongs to a stored answer and not to a row: A is the correct answer, T, U and V the
// first, second and third wrong ones. count is the number of answers that are not blank.
struct PlacementCase {
  const char* name;
  StoredQuestion q;
  int count;
  // The stored answer behind each letter.
  std::map<QChar, QString> byLetter;
};

// Draws each case 200 times and checks every placement. With a blank first wrong answer the two
// rows hold A and U in either order, and T must not turn up.
TEST(ComprehensionRules, SlotsHoldOnlyFilledAnswersAndTheCorrectRowIsNeverHidden) {
  const PlacementCase cases[] = {
      {"three wrong", question("Im Park", "Im Haus", "Im Zoo", "Am See"), 4,
       {{'A', "Im Park"}, {'T', "Im Haus"}, {'U', "Im Zoo"}, {'V', "Am See"}}},
      {"two wrong", question("Im Park", "Im Haus", "Im Zoo", ""), 3,
       {{'A', "Im Park"}, {'T', "Im Haus"}, {'U', "Im Zoo"}}},
      {"correct only", question("Im Park", "", "", ""), 1, {{'A', "Im Park"}}},
      // A blank first wrong answer takes no row; the filled second one shows, with its own letter.
      {"blank first wrong", question("Im Park", "  ", "Im Zoo", ""), 2, {{'A', "Im Park"}, {'U', "Im Zoo"}}},
      {"only the third wrong", question("Im Park", "", "", "Am See"), 2, {{'A', "Im Park"}, {'V', "Am See"}}},
  };
  // A fixed seed makes the draws repeatable, so the closing check that every row came up cannot
  // fail by chance on one run and pass on the next.
  RandomSource::instance().seed(20261212);
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw) {
      const MultiChoice m = setupMultiChoice(c.q, 0, {}, RandomSource::instance());
      ASSERT_EQ(m.count, c.count);
      // Slots count from 1 and are used below as an index after subtracting 1. These checks are
      // fatal because slot 0 would turn into a huge size_t index.
      ASSERT_GE(m.correctSlot, 1);
      ASSERT_LE(m.correctSlot, m.count);
      drawn.insert(m.correctSlot);
      EXPECT_EQ(m.letters[size_t(m.correctSlot - 1)], QLatin1Char('A'));
      const AnswerLayout shown = answerLayout(AnswerMode::SoundAndText, m.count);
      EXPECT_TRUE(shown.text[size_t(m.correctSlot - 1)]) << "the correct answer sits in a hidden row";
      std::set<QChar> letters;
      for (int row = 0; row < 4; ++row) {
        if (row < m.count) {
          // Checked first because at() on the next line throws for a letter the case does not
          // list.
          ASSERT_TRUE(c.byLetter.count(m.letters[size_t(row)])) << row;
          EXPECT_EQ(m.answers[size_t(row)], c.byLetter.at(m.letters[size_t(row)]));
          letters.insert(m.letters[size_t(row)]);
        } else {
          EXPECT_TRUE(m.answers[size_t(row)].isEmpty()) << row;
        }
      }
      // The set drops repeats, so fewer letters than rows means that one stored answer fills two
      // rows, which the checks row by row would let through.
      EXPECT_EQ(letters.size(), size_t(m.count)) << "an answer placed twice";
    }
    EXPECT_EQ(drawn.size(), size_t(c.count)) << "every row in use should come up";
  }
}

TEST(ComprehensionRules, TheSlotTableOfTheCourse) {
  // Four answers: the correct row decides where each wrong answer goes.
  const StoredQuestion q = question("C", "W1", "W2", "W3");
  // The key is the correct slot and the array holds rows 1 to 4. The wrong answers do not simply
  // move down: with the correct answer in row 3 the order is W2, W1, C, W3.
  const std::map<int, std::array<const char*, 4>> expected = {
      {1, {"C", "W1", "W2", "W3"}}, {2, {"W1", "C", "W2", "W3"}}, {3, {"W2", "W1", "C", "W3"}}, {4, {"W1", "W2", "W3", "C"}}};
  RandomSource::instance().seed(7);
  std::set<int> seen;
  // Stops as soon as all four slots have come up; the limit of 100 keeps a slot that is never
  // drawn from looping forever, and the last check then reports it.
  for (int draw = 0; draw < 100 && seen.size() < 4; ++draw) {
    const MultiChoice m = setupMultiChoice(q, 0, {}, RandomSource::instance());
    seen.insert(m.correctSlot);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(m.answers[size_t(row)], expected.at(m.correctSlot)[size_t(row)]);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST(ComprehensionRules, NoCorrectAnswerAndUnknownLanguage) {
  // Without a correct answer the count is 0 although one wrong answer is filled, and the first row
  // gets a filler text. The question and the language letter are set all the same.
  MultiChoice m = setupMultiChoice(question("", "Im Haus", "", ""), 0, {}, RandomSource::instance());
  EXPECT_EQ(m.count, 0);
  EXPECT_EQ(m.answers[0], "xxxxxxx");
  EXPECT_EQ(m.question, "Frage 1");
  EXPECT_EQ(m.languageLetter, QLatin1Char('A'));

  // A language outside "1" to "8" keeps the text, index and letter set before.
  m = setupMultiChoice(question("Ja", "Nein", "", "", 2), -1, m, RandomSource::instance());
  // The new question has number 2, so "Frage 1" shows that the earlier text was kept. The count of
  // 2 does come from the new question, "Ja" and "Nein", read at the kept index 0.
  EXPECT_EQ(m.question, "Frage 1");
  EXPECT_EQ(m.language, 0);
  EXPECT_EQ(m.count, 2);

  // True takes the last code and false the middle one, and the index is the code less 1. "9" is
  // out of range and gives -1, the value passed as the language above.
  EXPECT_EQ(questionLanguage(true, "2", "1"), 0);
  EXPECT_EQ(questionLanguage(false, "2", "1"), 1);
  EXPECT_EQ(questionLanguage(true, "2", "9"), -1);
}

// Each layout lists the question text, the answer entry, then three arrays of four rows: the
// answer texts and the two buttons beside them. With no answers, both multiple-choice layouts hide
// the entry too, while Direct keeps it.
TEST(ComprehensionRules, RowsByModeAndCount) {
  using A = std::array<bool, 4>;
  constexpr bool Y = true, N = false;
  struct Case {
    AnswerMode mode;
    int count;
    AnswerLayout layout;
  } cases[] = {
      {AnswerMode::Direct, 4, {Y, Y, A{}, A{}, A{}}},
      {AnswerMode::Direct, 0, {Y, Y, A{}, A{}, A{}}},  // the entry stays, even without answers
      {AnswerMode::SoundAndText, 4, {Y, Y, A{Y, Y, Y, Y}, A{Y, Y, Y, Y}, A{Y, Y, Y, Y}}},
      {AnswerMode::SoundAndText, 3, {Y, Y, A{Y, Y, Y, N}, A{Y, Y, Y, N}, A{Y, Y, Y, N}}},
      {AnswerMode::SoundAndText, 2, {Y, Y, A{Y, Y, N, N}, A{Y, Y, N, N}, A{Y, Y, N, N}}},
      {AnswerMode::SoundAndText, 1, {Y, Y, A{Y, N, N, N}, A{Y, N, N, N}, A{Y, N, N, N}}},
      {AnswerMode::SoundAndText, 0, {Y, N, A{}, A{}, A{}}},
      {AnswerMode::SoundOnly, 3, {N, Y, A{}, A{Y, Y, Y, N}, A{Y, Y, Y, N}}},
      {AnswerMode::SoundOnly, 0, {N, N, A{}, A{}, A{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(modeLetter(c.mode).unicode())) + std::to_string(c.count));
    EXPECT_EQ(answerLayout(c.mode, c.count), c.layout);
  }
}

// A blank answer has to be settled before the comparison, since "" against "" would otherwise
// count as right.
TEST(ComprehensionRules, AnswerCheck) {
  struct Case {
    const char* answer;
    const char* correct;
    Verdict verdict;
  } cases[] = {
      {"Im Park", "Im Park", Verdict::Right},
      {"Im Park   ", "Im Park", Verdict::Right},  // trailing blanks do not count
      {"Im Park", "Im Park   ", Verdict::Right},
      {"im Park", "Im Park", Verdict::Wrong},     // letter case counts
      {" Im Park", "Im Park", Verdict::Wrong},    // leading blanks do
      {"Im Zoo", "Im Park", Verdict::Wrong},
      {"", "Im Park", Verdict::None},
      {"", "", Verdict::None},                    // no face for a blank answer, even with no correct one
      {"   ", "", Verdict::None},
      {"etwas", "", Verdict::Wrong},
  };
  for (const Case& c : cases) {
    // The bar between the two texts makes trailing blanks visible in a failure message.
    SCOPED_TRACE(std::string(c.answer) + "|" + c.correct);
    EXPECT_EQ(checkAnswer(QString::fromUtf8(c.answer), QString::fromUtf8(c.correct)), c.verdict);
  }
  // Only 60 characters count.
  const QString sixty(60, QLatin1Char('x'));
  // Both texts are 62 characters long and differ only in the last two, so they match once cut to
  // 60.
  EXPECT_EQ(checkAnswer(sixty + "yz", sixty + "ab"), Verdict::Right);
}

// ---- The answer page with real clicks --------------------------------------------------------

class ComprehensionPage : public ::testing::Test {
 protected:
  // The language settings follow resetGlobals and come before the panel is made, so that they are
  // in force when it starts. The seed fixes which row each answer lands in.
  void SetUp() override {
    dictionary::installContextHooks();
    dictionary::resetGlobals();
    // Learning code "1" shows the Deutsch side that the question helper fills from its arguments;
    // home code "2" is the fixed English side.
    GLO.LanguageHome = "2";
    GLO.LanguageLearn = "1";
    GLO.Lan1 = "Deutsch";
    GLO.Lan2 = "English";
    RandomSource::instance().seed(99);
    ComprehensionSetup setup;
    setup.withList = false;
    setup.modeTips = {"Direct ANSWER input", "Multiple Choice", "Sound Only."};
    // Builds names the test can predict: number 1, letter A and part T give DD1A1T.wav.
    setup.soundName = [](int number, QChar letter, QChar part) {
      return QStringLiteral("C:\\ZVQ_Main\\LexoBook\\DD1%1%2%3.wav").arg(letter).arg(number).arg(part);
    };
    panel = std::make_unique<ComprehensionPanel>(ctx, setup);
    panel->resize(600, 400);
    panel->show();
    // The tests click and ask for visibility, so the window must be on screen first. A fatal
    // failure here makes GoogleTest skip the test body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  }

  // isVisible also needs every parent to be visible, so a widget inside a hidden container counts
  // as not shown.
  bool shown(const QString& name) { return test::child<QWidget>(panel.get(), name)->isVisible(); }
  std::vector<bool> rowsShown() {
    std::vector<bool> out;
    for (int r = 1; r <= 4; ++r) out.push_back(shown(QStringLiteral("ShowAnswer%1").arg(r)));
    return out;
  }

  // Members are destroyed in reverse order, so the panel goes before the context it was built
  // with.
  test::DataTree tree;
  Context ctx;
  std::unique_ptr<ComprehensionPanel> panel;
};

TEST_F(ComprehensionPage, RowsAreLaidOutAgainForEachQuestion) {
  panel->showQuestion(question("Im Park", "Im Haus", "Im Zoo", "Am See", 1));
  test::click(panel.get(), "Wahl:M");
  EXPECT_EQ(panel->mode(), AnswerMode::SoundAndText);
  EXPECT_EQ(rowsShown(), (std::vector<bool>{true, true, true, true}));

  // A two-answer question after a four-answer one shows two rows; a four-answer one after it four
  // again, so its correct answer is never in a hidden row.
  panel->showQuestion(question("Ja", "Nein", "", "", 2));
  EXPECT_EQ(rowsShown(), (std::vector<bool>{true, true, false, false}));
  panel->showQuestion(question("Im Park", "Im Haus", "Im Zoo", "Am See", 3));
  EXPECT_EQ(rowsShown(), (std::vector<bool>{true, true, true, true}));

  // The button letters do not follow the mode names: this one gives the sound-only rows, with
  // question and answer texts hidden but the buttons of all four rows shown, and Wahl:S below
  // gives the direct entry without row buttons.
  test::click(panel.get(), "Wahl:D");
  EXPECT_FALSE(shown("ShowQuestion"));
  EXPECT_EQ(rowsShown(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(shown("BPlayA4"));
  EXPECT_TRUE(shown("BCorrect4"));
  test::click(panel.get(), "Wahl:S");
  EXPECT_TRUE(shown("StudentAnswer"));
  EXPECT_FALSE(shown("BCorrect1"));
}

TEST_F(ComprehensionPage, ChoosingARowWritesItAndShowsTheFace) {
  panel->showQuestion(question("Im Park", "Im Haus", "", "", 1));
  test::click(panel.get(), "Wahl:M");
  // The row is drawn at random, so it is read from the panel instead of assumed. With two answers
  // the wrong one is in the other of rows 1 and 2.
  const int right = panel->choice().correctSlot;
  const int wrong = right == 1 ? 2 : 1;
  // Choosing a row copies its text into the entry and judges it at once; BCheck is not needed.
  test::click(panel.get(), QStringLiteral("BCorrect%1").arg(wrong));
  EXPECT_EQ(test::child<QLineEdit>(panel.get(), "StudentAnswer")->text(), "Im Haus");
  EXPECT_TRUE(shown("Sad"));
  EXPECT_FALSE(shown("Smile"));
  test::click(panel.get(), QStringLiteral("BCorrect%1").arg(right));
  EXPECT_EQ(test::child<QLineEdit>(panel.get(), "StudentAnswer")->text(), "Im Park");
  EXPECT_TRUE(shown("Smile"));
  EXPECT_FALSE(shown("Sad"));

  // The answer sound is named by the stored answer in the row, whatever row it landed in.
  QString played;
  QObject::connect(panel.get(), &ComprehensionPanel::soundPlayed, [&](const QString& f) { played = f; });
  // The expected name ends in T because "Im Haus" is the first wrong answer, whether it sits in
  // row 1 or row 2. The question's own sound below uses Q.
  test::click(panel.get(), QStringLiteral("BPlayA%1").arg(wrong));
  EXPECT_EQ(played, "C:\\ZVQ_Main\\LexoBook\\DD1A1T.wav");
  test::click(panel.get(), "BPlayQuest");
  EXPECT_EQ(played, "C:\\ZVQ_Main\\LexoBook\\DD1A1Q.wav");
}

TEST_F(ComprehensionPage, TypedAnswersAndTheLanguageSwitch) {
  panel->showQuestion(question("", "Im Haus", "", "", 1));  // no correct answer in Deutsch
  test::click(panel.get(), "BCheck");
  EXPECT_FALSE(shown("Smile")) << "a blank answer is no right answer";
  EXPECT_FALSE(shown("Sad"));

  panel->showQuestion(question("Im Park", "", "", "", 2));
  // Differs from the correct answer only in letter case, which is enough for the sad face.
  test::typeInto(panel.get(), "StudentAnswer", "im Park");
  test::click(panel.get(), "BCheck");
  EXPECT_TRUE(shown("Sad"));
  test::typeInto(panel.get(), "StudentAnswer", "Im Park  ");
  // Return in the entry checks the answer just as BCheck does, and the two trailing blanks typed
  // above do not count.
  QTest::keyClick(test::child<QLineEdit>(panel.get(), "StudentAnswer"), Qt::Key_Return);
  EXPECT_TRUE(shown("Smile"));

  // Off: the home language's question, answers and sounds.
  test::click(test::child<QCheckBox>(panel.get(), "SprachWahl"));
  // Home code "2" means index 1, which gives the English text of question number 2, the name in
  // Lan2 and the letter B.
  EXPECT_EQ(test::child<QLabel>(panel.get(), "ShowQuestion")->text(), "Question 2");
  EXPECT_EQ(test::child<QLabel>(panel.get(), "ShowLanguage")->text(), "English");
  EXPECT_EQ(panel->choice().languageLetter, QLatin1Char('B'));
  // The panel must now compare with the English answer; "right" would be wrong against "Im Park".
  test::typeInto(panel.get(), "StudentAnswer", "right");
  test::click(panel.get(), "BCheck");
  EXPECT_TRUE(shown("Smile"));
}

}  // namespace
