// The vocabulary test on the demo tree, as a learner takes it: started by the lesson menu's test
// button, a list built for lesson 2, a first pass answered on its lines with real key presses and
// the program's clock driven (seconds carried to the next word, a time-out), the reverse pass,
// the results tab with its lists, the wrong words saved once, and "Exit".
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "common/SetFlashSpeed.h"
#include "dictionary/Dictionary.h"
#include "platform/clock/ProgramClock.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoFlash.h"
#include "vocabulary/Do_Test_New.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::vocabulary;
using dictionary::GLO;
using test::child;
using test::click;

namespace {

class VocabularyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    registerVocabularyProcedures();
    test::chooseLesson(demo::FlashDemoLesson);
    drivenTime.emplace(23);
  }
  void TearDown() override {
    drivenTime.reset();
    procedures::endAll();
    test::endLearnerSession();
  }
  static Do_Test_New* running() { return test::runningWindow<Do_Test_New>(); }

  test::DataTree tree;
  Context& ctx = Context::mainContext();
  std::optional<test::SeededDrivenTime> drivenTime;
};

TEST_F(VocabularyTest, BothPassesCarrySecondsAndTheResultsAreSavedOnce) {
  test::Watchdog watchdog(60000);
  test::callAndDrive(
      ctx, QStringLiteral("MNU_Storybook"),
      [&](QWidget* menu) {
        click(menu, QStringLiteral("BTest"));
        ASSERT_TRUE(QTest::qWaitFor([] { return running() != nullptr; }, 3000));
      },
      {.closeAfter = true});
  Do_Test_New* test = running();
  ASSERT_NE(test, nullptr);
  EXPECT_NE(&test->context(), &ctx);
  QWidget* w = test->window();
  QLabel* caption = w->findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
  ASSERT_TRUE(QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 3000));
  EXPECT_EQ(caption->text(), QString::fromUtf8("Alle Vokabeln der Lektion!")) << "the demo's translation for a learner of Deutsch";

  auto& game = dictionary::dict(test->context()).GAMC;
  ASSERT_EQ(game.GAMENUMBER.toInt(), 23);
  game.WORDSINSESSION = 3;
  game.FLASHSPEED = 1;
  const int answer = int(game.ANSWERSLOW.toInt());
  ASSERT_GT(answer, 5);

  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_GT(test->built().words.size(), 3u);
  EXPECT_EQ(test->testLength(), 3);
  click(w, QStringLiteral("PLAYGAME"));
  auto* tabs = child<QTabWidget>(w, QStringLiteral("TABS"));
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TABDOTEST"));
  click(w, QStringLiteral("GONEXTRECORD"));

  auto* input = child<QLineEdit>(w, QStringLiteral("INPUTIS"));
  auto line = [&](int n, const char* part) { return child<QLabel>(w, QStringLiteral("%1%2").arg(QLatin1String(part)).arg(n)); };

  // Word 1: the learn word asked, the home word typed with 4 seconds left.
  ASSERT_TRUE(input->isVisible());
  TestWord word = test->passes().current();
  EXPECT_EQ(line(1, "QUESTION")->text(), word.learnWord.trimmed());
  int seconds = common::answerTimeFor(game, answer, word.wordType, 1);
  EXPECT_EQ(test->secondsLeft(), seconds);
  ProgramClock::instance().advance(qint64(seconds - 4) * 1000);
  EXPECT_EQ(test->secondsLeft(), 4);
  test::typeInto(input, word.homeWord.trimmed());
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_EQ(line(1, "ANSWER")->text(), word.homeWord.trimmed());
  EXPECT_EQ(line(1, "MARK")->accessibleName(), QStringLiteral("Right"));
  EXPECT_FALSE(line(1, "EXPECTED")->isVisible());

  // Word 2: its own time + 4 + 1; a wrong answer shows the expected word.
  word = test->passes().current();
  EXPECT_EQ(test->secondsLeft(), common::answerTimeFor(game, answer, word.wordType, 4 + 1));
  test::typeInto(input, QStringLiteral(" ") + word.homeWord.trimmed());
  click(w, QStringLiteral("BCHECKANSWER"));
  EXPECT_EQ(line(2, "MARK")->accessibleName(), QStringLiteral("Wrong"));
  EXPECT_TRUE(line(2, "EXPECTED")->isVisible());
  EXPECT_EQ(line(2, "EXPECTED")->text(), word.homeWord.trimmed());

  // Word 3: the time runs out with nothing typed.
  const int left = test->secondsLeft();
  ProgramClock::instance().advance(qint64(left) * 1000);
  EXPECT_EQ(line(3, "MARK")->accessibleName(), QStringLiteral("Wrong"));
  EXPECT_FALSE(input->isVisible());
  auto* next = child<QPushButton>(w, QStringLiteral("BNEXTPAGE"));
  EXPECT_TRUE(next->isVisible());
  EXPECT_EQ(test->passes().firstRight().size(), 1u);
  EXPECT_EQ(test->passes().firstWrong().size(), 2u);

  // The reverse pass: the home word asked, the learn word typed; no second added.
  click(next);
  QStringList reversed;
  for (int n = 1; n <= 3; ++n) {
    word = test->passes().current();
    EXPECT_EQ(line(n, "QUESTION")->text(), word.homeWord.trimmed());
    reversed << word.learnWord.trimmed();
    if (n == 1) {
      EXPECT_EQ(test->secondsLeft(), common::answerTimeFor(game, answer, word.wordType, 0));
      test::typeInto(input, word.learnWord.trimmed());
    } else {
      test::typeInto(input, QStringLiteral("falsch"));
    }
    click(w, QStringLiteral("BCHECKANSWER"));
  }
  click(next);
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TABSHOWRESULTS"));
  EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("LIST5"))->rowCount(), 1);
  EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("LIST2"))->rowCount(), 2);
  EXPECT_TRUE(child<QTableWidget>(w, QStringLiteral("LIST2"))->isVisible());
  EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("LIST6"))->rowCount(), 1);
  auto* wrongList = child<QTableWidget>(w, QStringLiteral("LIST7"));
  ASSERT_EQ(wrongList->rowCount(), 2);
  EXPECT_EQ(wrongList->item(0, 2)->text(), QStringLiteral("falsch"));

  click(w, QStringLiteral("SAVEMYVOCAB"));
  EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:BOOK")), QString::fromUtf8("Hinzugefügt 2/2"));
  click(w, QStringLiteral("SAVEMYVOCAB"));
  EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:BOOK")), QString::fromUtf8("Hinzugefügt 0/2"));

  click(w, QStringLiteral("BEXITGAME"));
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TABSELECTOPTION"));
  EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("PLAYGAME"))->isEnabled());
  // The lower wrong list keeps the answers of every test run in the window.
  EXPECT_EQ(wrongList->rowCount(), 2);
  click(w, QStringLiteral("EXIT"));
  EXPECT_TRUE(QTest::qWaitFor([] { return running() == nullptr; }, 3000));
}

TEST_F(VocabularyTest, PictureAndSoundStylesShowOnlyWhatTheyAskFrom) {
  test::Watchdog watchdog(60000);
  ASSERT_NE(procedures::start(QLatin1String(Do_Test_New::Procedure)), nullptr);
  Do_Test_New* test = running();
  ASSERT_NE(test, nullptr);
  QWidget* w = test->window();
  QLabel* caption = w->findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
  ASSERT_TRUE(QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 3000));
  dictionary::dict(test->context()).GAMC.WORDSINSESSION = 2;
  auto line = [&](int n, const char* part) { return child<QLabel>(w, QStringLiteral("%1%2").arg(QLatin1String(part)).arg(n)); };

  // 2 "What is on the Picture?": the picture, no text, no sound button.
  click(w, QStringLiteral("PLAYOPTION=2"));
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_GE(test->built().practice.size(), 2u);
  click(w, QStringLiteral("PLAYGAME"));
  click(w, QStringLiteral("GONEXTRECORD"));
  EXPECT_FALSE(line(1, "PICTURE")->pixmap().isNull());
  EXPECT_TRUE(line(1, "QUESTION")->text().isEmpty());
  EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("BPLAY"))->isVisible());
  for (int n = 0; n < 2; ++n) {
    test::typeInto(w, QStringLiteral("INPUTIS"), QStringLiteral("nein"));
    click(w, QStringLiteral("BCHECKANSWER"));
  }
  // No reverse pass: "Next" shows the results at once; the upper save has nothing to save, the
  // lower one saves the two wrong words beside it.
  click(w, QStringLiteral("BNEXTPAGE"));
  EXPECT_EQ(child<QTabWidget>(w, QStringLiteral("TABS"))->currentWidget()->objectName(), QStringLiteral("TABSHOWRESULTS"));
  EXPECT_FALSE(child<QTableWidget>(w, QStringLiteral("LIST2"))->isVisible());
  click(w, QStringLiteral("SAVEMYVOCAB"));
  EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:BOOK")), QString::fromUtf8("Hinzugefügt 0/0"));
  click(w, QStringLiteral("SAVEMYVOCAB2"));
  EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:BOOK")), QString::fromUtf8("Hinzugefügt 2/2"));
  click(w, QStringLiteral("BEXITGAME"));

  // 3 "Listen & Write!": only the sound button and the answer field (the quiet tree has sounds for
  // two words only, written here).
  for (const char* sound : {"das Brot1.wav", "die Milch1.wav"})
    ASSERT_TRUE(test::writeToneWav(tree.path(QStringLiteral("ZVQ_Main/LexoPhrase/") + QLatin1String(sound)), 100));
  click(w, QStringLiteral("PLAYOPTION=3"));
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  EXPECT_EQ(test->built().practice.size(), 3u);  // "das Brot" twice: the test keeps both rows
  click(w, QStringLiteral("PLAYGAME"));
  click(w, QStringLiteral("GONEXTRECORD"));
  EXPECT_TRUE(line(1, "PICTURE")->pixmap().isNull());
  EXPECT_TRUE(line(1, "QUESTION")->text().isEmpty());
  EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("BPLAY"))->isVisible());
  EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("INPUTIS"))->isVisible());
  w->close();
}

}  // namespace
