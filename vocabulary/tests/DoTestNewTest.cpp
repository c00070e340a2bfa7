// The vocabulary test on the demo tree, as a learner takes it: started by the lesson menu's test
// button, a list built for lesson 2, a first pass answered on its lines with real key presses and
// the program's clock driven (seconds carried to the next word, a time-out), the reverse pass,
// the results tab with its lists, the wrong words saved once, and "Exit".
#include "LearnerSession.h"
#include "PracticeOpening.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "common/SetFlashSpeed.h"
#include "dictionary/Dictionary.h"
#include "platform/clock/ProgramClock.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Beep.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoFlash.h"
#include "vocabulary/Do_Test_New.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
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
  // Starts the test as the lesson menu does and waits until its opening has been handled.
  static Do_Test_New* start() {
    if (!procedures::start(QLatin1String(Do_Test_New::Procedure))) return nullptr;
    Do_Test_New* test = running();
    if (!test) return nullptr;
    QLabel* caption = test->window()->findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
    if (!QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 3000)) return nullptr;
    return test;
  }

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
  // The word list and the practice list were emptied: "Play" waits for a new build.
  EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("LIST1"))->rowCount(), 0);
  EXPECT_EQ(test::shownText(w, QStringLiteral("ALLWORDS")), QStringLiteral("0"));
  EXPECT_TRUE(test->built().practice.empty());
  // The lower wrong list keeps the answers of every test run in the window.
  EXPECT_EQ(wrongList->rowCount(), 2);
  click(w, QStringLiteral("EXIT"));
  EXPECT_TRUE(QTest::qWaitFor([] { return running() == nullptr; }, 3000));
}

// One key press does one thing.  The Enter that checks a pass's last word leaves the pass drawn,
// corrections and all, and "Next" waiting with the focus; only the next Enter presses it.  An
// Enter held down acts once: it checks one word, or presses "Next" once, and its repeats check
// nothing of what comes next.  The keys reach the window as the window system delivers them, to
// the control with the focus.
TEST_F(VocabularyTest, EachEnterDoesOneThingAndAHeldEnterNothingMore) {
  test::Watchdog watchdog(60000);
  Do_Test_New* test = start();
  ASSERT_NE(test, nullptr);
  QWidget* w = test->window();
  QApplication::setActiveWindow(w);
  dictionary::dict(test->context()).GAMC.WORDSINSESSION = 2;
  click(w, QStringLiteral("PLAYGAMEMAKE"));  // style 1 "Translate!": a reverse pass follows
  click(w, QStringLiteral("PLAYGAME"));
  click(w, QStringLiteral("GONEXTRECORD"));
  auto* input = child<QLineEdit>(w, QStringLiteral("INPUTIS"));
  auto* next = child<QPushButton>(w, QStringLiteral("BNEXTPAGE"));
  auto* tabs = child<QTabWidget>(w, QStringLiteral("TABS"));
  auto line = [&](int n, const char* part) { return child<QLabel>(w, QStringLiteral("%1%2").arg(QLatin1String(part)).arg(n)); };
  auto answered = [test] {
    const TestPasses& p = test->passes();
    return p.firstRight().size() + p.firstWrong().size() + p.right().size() + p.wrong().size();
  };
  auto expectPassDrawn = [&](const char* first, const char* second) {
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TABDOTEST"));
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(w->focusWidget(), next);
    EXPECT_EQ(line(1, "ANSWER")->text(), QLatin1String(first));
    EXPECT_EQ(line(2, "ANSWER")->text(), QLatin1String(second));
    for (int n = 1; n <= 2; ++n) {
      EXPECT_TRUE(line(n, "EXPECTED")->isVisible()) << n;
      EXPECT_EQ(line(n, "MARK")->accessibleName(), QStringLiteral("Wrong")) << n;
    }
  };

  // The first pass, one press a word: the last leaves the pass drawn and "Next" waiting.
  test::typeInto(input, QStringLiteral("aa"));
  test::pressKey(w, Qt::Key_Return);
  test::typeInto(input, QStringLiteral("bb"));
  test::pressKey(w, Qt::Key_Return);
  EXPECT_EQ(answered(), 2u);
  EXPECT_FALSE(test->passes().reversePass()) << "the last Enter also pressed \"Next\"";
  expectPassDrawn("aa", "bb");

  // Enter held on "Next": the reverse pass starts, and its first word waits unanswered.
  test::holdKey(w, Qt::Key_Return, test::KeyRepeats::PressesOnly);
  EXPECT_TRUE(test->passes().reversePass());
  EXPECT_EQ(answered(), 2u) << "the held Enter checked the reverse pass's first word";
  ASSERT_TRUE(input->isVisible());
  EXPECT_EQ(input->parentWidget()->objectName(), QStringLiteral("LINE1"));

  // Enter held on an answer checks that answer only.
  test::typeInto(input, QStringLiteral("cc"));
  test::holdKey(w, Qt::Key_Return, test::KeyRepeats::PairedWithReleases);
  EXPECT_EQ(answered(), 3u) << "the held Enter checked more than the typed answer";
  ASSERT_TRUE(input->isVisible());
  EXPECT_EQ(input->parentWidget()->objectName(), QStringLiteral("LINE2"));
  test::typeInto(input, QStringLiteral("dd"));
  test::pressKey(w, Qt::Key_Return);
  expectPassDrawn("cc", "dd");

  test::pressKey(w, Qt::Key_Return);
  EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TABSHOWRESULTS"));
  auto* wrongList = child<QTableWidget>(w, QStringLiteral("LIST7"));
  ASSERT_EQ(wrongList->rowCount(), 2);
  EXPECT_EQ(wrongList->item(0, 2)->text(), QStringLiteral("cc"));
  EXPECT_EQ(wrongList->item(1, 2)->text(), QStringLiteral("dd"));
  w->close();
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

// The answer field takes the special letters of the listed rows, as the flash cards' answer card
// does, wherever the focus is in the window; a row switched off beeps like a key without a row.
TEST_F(VocabularyTest, AlertKeysTypeTheirLettersOntoTheAnswerWhereverTheFocusIs) {
  test::Watchdog watchdog;
  ASSERT_NO_FATAL_FAILURE(test::addSpecialLetterRow(ctx, QString::fromUtf8("ø"), QStringLiteral("Alt+Q"), QStringLiteral("1105"), false));
  Do_Test_New* test = start();
  ASSERT_NE(test, nullptr);
  QWidget* w = test->window();
  dictionary::dict(test->context()).GAMC.WORDSINSESSION = 2;
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  click(w, QStringLiteral("PLAYGAME"));
  click(w, QStringLiteral("GONEXTRECORD"));
  QApplication::setActiveWindow(w);
  auto* input = child<QLineEdit>(w, QStringLiteral("INPUTIS"));
  auto* check = child<QPushButton>(w, QStringLiteral("BCHECKANSWER"));
  ASSERT_TRUE(input->isVisible());
  struct Case {
    const char* what;
    QWidget* target;
    const char* before;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
    int beeps;
  };
  const Case cases[] = {
      {"Alt+U", input, "M", Qt::Key_U, Qt::AltModifier, "Mü", 0},
      {"F2", input, "", Qt::Key_F2, Qt::NoModifier, "â", 0},
      {"F3", input, "", Qt::Key_F3, Qt::NoModifier, "¿", 0},
      {"F4", input, "", Qt::Key_F4, Qt::NoModifier, "¡", 0},
      {"a row switched off", input, "x", Qt::Key_Q, Qt::AltModifier, "x", 1},
      {"no row", input, "x", Qt::Key_Z, Qt::AltModifier, "x", 1},
      {"the focus on Check", check, "caf", Qt::Key_E, Qt::AltModifier, "café", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input->setText(QString::fromUtf8(c.before));
    c.target->setFocus();
    const int beeps = beepCount();
    QTest::keyClick(c.target, c.key, c.modifiers);
    EXPECT_EQ(input->text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(beepCount() - beeps, c.beeps);
    EXPECT_EQ(w->focusWidget(), input);
  }
  EXPECT_EQ(test->passes().firstRight().size() + test->passes().firstWrong().size(), 0u);  // nothing checked
  w->close();
}

// The test opens maximised.  Each line of a pass fits the width of its page, and nothing on the
// page moves while a word counts down.
// The instruction at the top of the test page ("Übersetze!" when German is learnt) shows its
// letters whole: the dots of its capital are not cut off by the line's top edge.
TEST_F(VocabularyTest, TheTestPagesInstructionShowsItsLettersWhole) {
  test::Watchdog watchdog(60000);
  Do_Test_New* test = start();
  ASSERT_NE(test, nullptr);
  QWidget* w = test->window();
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  click(w, QStringLiteral("PLAYGAME"));
  auto* line = child<QLabel>(w, QStringLiteral("LOC:SELECTER"));
  ASSERT_TRUE(line->isVisible());
  ASSERT_EQ(line->text(), QString::fromUtf8("\xC3\x9C" "bersetze!"));
  QApplication::processEvents();  // laid out as the learner sees it
  const QImage shown = line->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb paper = shown.pixel(shown.width() - 1, shown.height() - 1);
  int top = -1;
  for (int y = 0; y < shown.height() && top < 0; ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (qGray(shown.pixel(x, y)) + 24 < qGray(paper)) {
        top = y;
        break;
      }
  ASSERT_GE(top, 0) << "no letters drawn";
  EXPECT_GT(top, 0) << "the letters touch the line's top edge: their tops are cut off";
  w->close();
}

TEST_F(VocabularyTest, ThePageOfLinesFitsAndStaysPutWhileCounting) {
  test::Watchdog watchdog(60000);
  Do_Test_New* test = start();
  ASSERT_NE(test, nullptr);
  QWidget* w = test->window();
  // The window system answers the maximised opening in its own time.
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->isMaximized(); }, 3000));
  // "Look, Listen & Translate!" asks for both sounds of a word as well as its picture.
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  for (const WordListRow& word : test->built().words) {
    for (const QString& sound : {word.learnWord.trimmed() + GLO.LanguageLearn.clipped(), word.homeWord.trimmed() + GLO.LanguageHome.clipped()})
      ASSERT_TRUE(test::writeToneWav(tree.path(QStringLiteral("ZVQ_Main/LexoPhrase/") + sound + QStringLiteral(".wav")), 50));
  }
  auto& game = dictionary::dict(test->context()).GAMC;
  game.WORDSINSESSION = 20;
  game.FLASHSPEED = 1;
  game.ANSWERSLOW = 20;
  click(w, QStringLiteral("PLAYOPTION=5"));
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_GE(test->testLength(), 4);
  click(w, QStringLiteral("PLAYGAME"));
  click(w, QStringLiteral("GONEXTRECORD"));

  auto* page = child<QScrollArea>(w, QStringLiteral("TESTPAGE"));
  auto* input = child<QLineEdit>(w, QStringLiteral("INPUTIS"));
  auto* check = child<QPushButton>(w, QStringLiteral("BCHECKANSWER"));
  auto* count = child<QLabel>(w, QStringLiteral("TODOTIME"));
  auto line = [&](int n, const char* part) { return child<QWidget>(w, QStringLiteral("%1%2").arg(QLatin1String(part)).arg(n)); };
  auto at = [w](QWidget* c) {
    QApplication::processEvents();  // laid out as the learner sees it
    return QRect(c->mapTo(w, QPoint()), c->size());
  };
  auto fitsThePage = [page](QWidget* c) {
    const QRect r(c->mapTo(page->viewport(), QPoint()), c->size());
    return r.left() >= 0 && r.right() < page->viewport()->width();
  };
  EXPECT_TRUE(line(1, "PICTURE")->isVisible());
  EXPECT_FALSE(line(1, "QUESTION")->property("text").toString().isEmpty());
  for (QWidget* c : {static_cast<QWidget*>(check), static_cast<QWidget*>(count), line(1, "MARK")}) EXPECT_TRUE(fitsThePage(c)) << c->objectName().toStdString();

  // The countdown runs from two digits to one: nothing moves.
  const QRect inputAt = at(input), checkAt = at(check);
  ASSERT_GE(test->secondsLeft(), 20);
  ProgramClock::instance().advance(qint64(test->secondsLeft() - 2) * 1000);
  EXPECT_EQ(count->text(), QStringLiteral("2"));
  EXPECT_EQ(at(input), inputAt);
  EXPECT_EQ(at(check), checkAt);
  EXPECT_TRUE(fitsThePage(count));

  // The next line takes the answer in the same column: nothing moves under the learner's eyes.
  auto inLine = [&](QWidget* c) {
    QApplication::processEvents();
    return QRect(c->mapTo(c->parentWidget(), QPoint()), c->size());
  };
  const QRect firstInput = inLine(input), firstCheck = inLine(check);
  test::typeInto(w, QStringLiteral("INPUTIS"), QStringLiteral("x"));
  QTest::keyClick(input, Qt::Key_Return);
  ASSERT_EQ(input->parentWidget(), line(2, "LINE"));
  EXPECT_EQ(inLine(input), firstInput);
  EXPECT_EQ(inLine(check), firstCheck);
  EXPECT_EQ(line(1, "ANSWER")->mapTo(w, QPoint()).x(), at(input).x());
  // However many lines the page holds, their columns stay where the first line had them.
  const int lineWidth = line(1, "LINE")->width();
  for (int n = 2; n < test->testLength() && input->isVisible(); ++n) {
    QTest::keyClick(input, Qt::Key_Return);
    QApplication::processEvents();
  }
  EXPECT_EQ(line(1, "LINE")->width(), lineWidth);
  w->close();
}

}  // namespace

// The play tabs are made by the first build, not at opening: the opening waits for nothing and
// shows the options tab alone; the build keeps the window's size, and the tabs come with what the
// opening gave the rest: the style line.
TEST_F(VocabularyTest, ThePlayTabsAreMadeWhenFirstNeeded) {
  test::Watchdog watchdog(60000);
  ASSERT_NE(procedures::start(QLatin1String(Do_Test_New::Procedure)), nullptr);
  Do_Test_New* test = running();
  ASSERT_NE(test, nullptr);
  QWidget* w = test->window();
  auto* tabs = child<QTabWidget>(w, QStringLiteral("TABS"));
  QLabel* caption = w->findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
  ASSERT_TRUE(QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 3000));
  EXPECT_FALSE(window::fillPending(w));
  EXPECT_EQ(tabs->count(), 1);
  const QSize size = w->size();
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_EQ(tabs->count(), 3);
  for (int i = 1; i < 3; ++i) EXPECT_FALSE(tabs->isTabVisible(i)) << i;
  EXPECT_EQ(w->size(), size);
  EXPECT_FALSE(test::shownText(w, QStringLiteral("LOC:SELECTER")).isEmpty());
  EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:SELECTER")), test::shownText(w, QStringLiteral("LOC:SELECTER:2")));
  w->close();
}

// The opening is filled before the window is shown (the test's instruction is its own line).
TEST_F(VocabularyTest, TheWindowShowsItsOpeningFilled) {
  test::Watchdog watchdog(60000);
  ASSERT_NE(procedures::start(QLatin1String(Do_Test_New::Procedure)), nullptr);
  Do_Test_New* test = running();
  ASSERT_NE(test, nullptr);
  test::expectPracticeOpeningFilled(test->window());
  test->window()->close();
}
