// The flash cards on the demo tree, as a learner plays them: started by the lesson menu's
// flash-card button, a list built for lesson 2, words flashed and answered on the answer card with
// real key presses and clicks, the program's clock driven through the flash and the countdown, a
// wrong word kept once in the don't-know list, "Repeat" keeping the seconds left, the wrong words
// saved to the own vocabulary, "Retry" and "Exit".
#include "LearnerSession.h"
#include "PracticeOpening.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "common/SaveDontKnow.h"
#include "common/SetFlashSpeed.h"
#include "dictionary/Dictionary.h"
#include "common/Pictures.h"
#include "platform/clock/ProgramClock.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Beep.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoFlash.h"
#include "vocabulary/FlashCardsViewLexo.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using namespace lexo;
using namespace lexo::vocabulary;
using dictionary::GLO;
using test::child;
using test::click;

namespace {

class FlashCards : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    registerVocabularyProcedures();
    test::chooseLesson(demo::FlashDemoLesson);
    drivenTime.emplace(42);
  }
  void TearDown() override {
    drivenTime.reset();
    procedures::endAll();
    test::endLearnerSession();
  }
  // Starts the window as the lesson menu does and waits until its opening has been handled.
  static FlashCardsViewLexo* start() {
    if (!procedures::start(QLatin1String(FlashCardsViewLexo::Procedure))) return nullptr;
    FlashCardsViewLexo* flash = running();
    if (!flash) return nullptr;
    QLabel* caption = flash->window()->findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
    if (!QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 3000)) return nullptr;
    return flash;
  }
  static FlashCardsViewLexo* running() { return test::runningWindow<FlashCardsViewLexo>(); }
  // Started, one word a "Next" (fire option "S"), its window the active one when asked, as the
  // learner's keys find it.
  static FlashCardsViewLexo* startOneWordANext(bool active = false) {
    FlashCardsViewLexo* flash = start();
    if (!flash) return nullptr;
    dictionary::dict(flash->context()).GAMC.FIREOPTION = "S";
    if (active) {
      flash->window()->activateWindow();
      QApplication::setActiveWindow(flash->window());
    }
    return flash;
  }

  // Builds the list, shows the play tab and plays words one "Next" at a time.
  static void play(FlashCardsViewLexo* flash) {
    dictionary::dict(flash->context()).GAMC.FIREOPTION = "S";
    click(flash->window(), QStringLiteral("PLAYGAMEMAKE"));
    click(flash->window(), QStringLiteral("PLAYGAME"));
  }
  // "Next", the word card's time, and the answer card that follows.
  static FlashAnswerCard* nextCard(FlashCardsViewLexo* flash) {
    click(flash->window(), QStringLiteral("GONEXTRECORD"));
    ProgramClock::instance().advance(dictionary::dict(flash->context()).GAMC.FLASHSLOW.toInt() * 100);
    return flash->answerCard();
  }

  test::DataTree tree;
  Context& ctx = Context::mainContext();
  std::optional<test::SeededDrivenTime> drivenTime;
};

TEST_F(FlashCards, TheLessonMenuStartsThemOnTheirOwnContext) {
  test::Watchdog watchdog;
  test::callAndDrive(
      ctx, QStringLiteral("MNU_Storybook"),
      [&](QWidget* menu) {
        click(menu, QStringLiteral("BFlashcard"));
        ASSERT_TRUE(QTest::qWaitFor([] { return running() != nullptr; }, 3000));
        FlashCardsViewLexo* flash = running();
        EXPECT_NE(&flash->context(), &ctx);
        EXPECT_TRUE(flash->window()->isVisible());
        flash->window()->close();
      },
      {.closeAfter = true});
}

TEST_F(FlashCards, ARoundOfWordsWithAnswersTimeOutRepeatSaveAndRetry) {
  test::Watchdog watchdog(60000);
  FlashCardsViewLexo* flash = start();
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  auto& game = dictionary::dict(flash->context()).GAMC;
  ASSERT_EQ(game.GAMENUMBER.toInt(), 4);
  game.FIREOPTION = "S";  // one word a "Next"
  game.FLASHSPEED = 1;
  const int flashTicks = int(game.FLASHSLOW.toInt());
  const int answerSeconds = int(game.ANSWERSLOW.toInt());
  ASSERT_GT(flashTicks, 0);
  ASSERT_GT(answerSeconds, 7);

  click(w, QStringLiteral("PLAYGAMEMAKE"));
  const int built = int(flash->built().practice.size());
  ASSERT_GT(built, 3);
  EXPECT_EQ(test::shownText(w, QStringLiteral("ALLWORDS")), QString::number(built));
  int houses = 0;
  for (const auto& e : flash->built().practice) houses += e.word("1").trimmed() == QStringLiteral("das Brot");
  EXPECT_LE(houses, 1);
  click(w, QStringLiteral("PLAYGAME"));
  EXPECT_EQ(child<QTabWidget>(w, QStringLiteral("TABS"))->currentWidget()->objectName(), QStringLiteral("TABPLAYGAME"));

  auto flashAndCard = [&](bool wordCard = true) -> FlashAnswerCard* {
    click(w, QStringLiteral("GONEXTRECORD"));
    if (wordCard) {
      auto* shown = child<QLineEdit>(w, QStringLiteral("GUESSWORD"));
      EXPECT_TRUE(shown->isVisible());
      EXPECT_EQ(shown->text(), flash->game().current()->word("1").trimmed());
      EXPECT_EQ(flash->answerCard(), nullptr);
      ProgramClock::instance().advance(qint64(flashTicks) * 100);
      EXPECT_FALSE(shown->isVisible());
    }
    return flash->answerCard();
  };
  // The word's own time: its type may double or triple it.
  auto secondsOfWord = [&] { return common::answerTimeFor(game, answerSeconds, flash->game().current()->wordType); };

  // 1. A wrong answer: the correct word is shown, the word goes to the wrong list and the
  //    learner's don't-know list.  A message another window left behind is not on the card.
  GLO.Message2 = "Copy OK";
  FlashAnswerCard* card = flashAndCard();
  ASSERT_NE(card, nullptr);
  for (QLabel* line : card->findChildren<QLabel*>()) EXPECT_NE(line->text(), QStringLiteral("Copy OK"));
  EXPECT_EQ(card->secondsLeft(), secondsOfWord());
  const QString first = flash->game().current()->word("1").trimmed();
  test::typeInto(card->entry(), QStringLiteral(" ") + first);
  {
    test::PopupClicker lost(QStringLiteral("FlashLost"));
    click(card, QStringLiteral("OKBUTTON"));
    EXPECT_EQ(lost.clicked(), 1);
  }
  ASSERT_EQ(flash->game().wrong().size(), 1u);
  EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("FLASHWORD"))->isVisible());
  EXPECT_EQ(test::shownText(w, QStringLiteral("FLASHWORD")), first);
  EXPECT_EQ(common::dontKnowRows(ctx), 1);

  // 2. A right answer typed with trailing blanks, and a special letter by its alert key.
  card = flashAndCard();
  ASSERT_NE(card, nullptr);
  const QString second = flash->game().current()->word("1").trimmed();
  test::typeInto(card->entry(), QStringLiteral("x"));
  QTest::keyClick(card->entry(), Qt::Key_F2);  // the demo's F2 types "â"
  EXPECT_EQ(card->entry()->text(), QStringLiteral("xâ"));
  test::typeInto(card->entry(), second + QStringLiteral("   "));
  {
    test::PopupClicker ok(QStringLiteral("FlashOK"));
    click(card, QStringLiteral("OKBUTTON"));
    EXPECT_EQ(ok.clicked(), 1);
  }
  EXPECT_EQ(test::shownText(w, QStringLiteral("WORDSOK")), QStringLiteral("1"));

  // 3. "Repeat" after 7 seconds flashes the word again and keeps the seconds left; then the
  //    time runs out with nothing typed: wrong.
  card = flashAndCard();
  ASSERT_NE(card, nullptr);
  const int seconds = secondsOfWord();
  ProgramClock::instance().advance(7000);
  EXPECT_EQ(card->secondsLeft(), seconds - 7);
  click(card, QStringLiteral("SAYSO"));
  EXPECT_EQ(flash->reflashed(), 1);
  EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("GUESSWORD"))->isVisible());
  ProgramClock::instance().advance(qint64(flashTicks) * 100);
  card = flash->answerCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->secondsLeft(), seconds - 7);
  {
    test::PopupClicker lost(QStringLiteral("FlashLost"));
    ProgramClock::instance().advance(qint64(seconds - 7) * 1000);
    EXPECT_EQ(lost.clicked(), 1);
  }
  EXPECT_EQ(flash->answerCard(), nullptr);
  ASSERT_EQ(flash->game().wrong().size(), 2u);
  EXPECT_EQ(common::dontKnowRows(ctx), 2);
  EXPECT_EQ(flash->game().wordsDone, 3);

  // 4. The wrong words into the own vocabulary, once.
  click(w, QStringLiteral("SAVEMYVOCAB"));
  EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:BOOK")), QString::fromUtf8("Hinzugefügt 2/2"));
  click(w, QStringLiteral("SAVEMYVOCAB"));
  EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:BOOK")), QString::fromUtf8("Hinzugefügt 0/2"));

  // 5. "ReStart" then "Retry": the two wrong words are the new list, as they were.
  QStringList wrong;
  for (const auto& r : flash->game().wrong()) wrong << r.learnWord.trimmed();
  click(w, QStringLiteral("GONOW"));
  click(w, QStringLiteral("REPEATNOTSCURRENT"));
  QStringList retried;
  for (const auto& e : flash->game().practice()) retried << e.word("1").trimmed();
  wrong.sort();
  retried.sort();
  EXPECT_EQ(retried, wrong);
  EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:BOOK")), QStringLiteral("Repeat Wrong Answers"));

  click(w, QStringLiteral("BEXITGAME"));
  EXPECT_EQ(child<QTabWidget>(w, QStringLiteral("TABS"))->currentWidget()->objectName(), QStringLiteral("TABSELECTOPTION"));
  EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("PLAYGAME"))->isEnabled());
  // The word list was emptied with the others: a new build is needed.
  EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("LIST1"))->rowCount(), 0);
  EXPECT_EQ(test::shownText(w, QStringLiteral("ALLWORDS")), QStringLiteral("0"));
  click(w, QStringLiteral("EXIT"));
  EXPECT_TRUE(QTest::qWaitFor([] { return running() == nullptr; }, 3000));
}

TEST_F(FlashCards, AnEmptyListSaysSoAndASoundStyleAsksAtOnce) {
  test::Watchdog watchdog;
  FlashCardsViewLexo* flash = startOneWordANext();
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  // The quiet demo tree has no sounds: "Listen & Write!" finds nothing.
  click(w, QStringLiteral("PLAYOPTION=4"));
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  EXPECT_TRUE(flash->built().practice.empty());
  EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("PLAYGAME"))->isEnabled());

  // A sound for one word: the card follows the sound at once.
  ASSERT_TRUE(test::writeToneWav(tree.path(QStringLiteral("ZVQ_Main/LexoPhrase/die Milch1.wav")), 100));
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_EQ(flash->built().practice.size(), 1u);
  click(w, QStringLiteral("PLAYGAME"));
  click(w, QStringLiteral("GONEXTRECORD"));
  ASSERT_NE(flash->answerCard(), nullptr);
  test::typeInto(flash->answerCard()->entry(), QStringLiteral("die Milch"));
  {
    test::PopupClicker ok(QStringLiteral("FlashOK"));
    click(flash->answerCard(), QStringLiteral("OKBUTTON"));
  }
  // The list is empty now: "Next" tells so and stays disabled.
  {
    test::PopupClicker none(QStringLiteral("ShowNoRecords"));
    click(w, QStringLiteral("GONEXTRECORD"));
    EXPECT_EQ(none.clicked(), 1);
  }
  EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("GONEXTRECORD"))->isEnabled());
  w->close();
}

// Keys only: the window opens with the focus on "Build && View", so Enter builds; the focus then
// goes on to "Play" (or stays on the button when nothing was found), never to "Exit", so the next
// Enter plays instead of closing the window.
TEST_F(FlashCards, EnterBuildsThenPlaysAndNeverLandsOnExit) {
  test::Watchdog watchdog;
  FlashCardsViewLexo* flash = startOneWordANext(true);
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
  auto enter = [] {
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Return);
  };
  EXPECT_EQ(focusName(), QStringLiteral("PLAYGAMEMAKE"));

  // "Listen & Write!" finds nothing in the quiet demo tree: the focus stays on the button.
  QTest::keyClick(child<QWidget>(w, QStringLiteral("PLAYOPTION=4")), Qt::Key_Space);
  child<QWidget>(w, QStringLiteral("PLAYGAMEMAKE"))->setFocus();
  enter();
  EXPECT_TRUE(flash->built().practice.empty());
  EXPECT_EQ(focusName(), QStringLiteral("PLAYGAMEMAKE"));
  enter();
  EXPECT_TRUE(w->isVisible()) << "Enter after an empty build closed the window";

  child<QWidget>(w, QStringLiteral("PLAYOPTION=1"))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  child<QWidget>(w, QStringLiteral("PLAYGAMEMAKE"))->setFocus();
  enter();
  EXPECT_FALSE(flash->built().practice.empty());
  EXPECT_EQ(focusName(), QStringLiteral("PLAYGAME"));
  enter();
  ASSERT_TRUE(w->isVisible()) << "Enter after the build closed the window";
  EXPECT_TRUE(child<QWidget>(w, QStringLiteral("TABPLAYGAME"))->isVisible()) << "Enter plays";
  // The play tab's "Exit" goes back to the options, where a new build is the next step.
  child<QWidget>(w, QStringLiteral("BEXITGAME"))->setFocus();
  enter();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(focusName(), QStringLiteral("PLAYGAMEMAKE"));
  w->close();
}

// The button with the focus shows its focus frame at the opening and after a build, as it does
// once the learner has moved the focus with Tab: a learner who goes on with the keyboard sees
// where Enter acts.  Each button is drawn as Tab and Shift+Tab reach it, which always shows the
// frame, and must look the same before.
TEST_F(FlashCards, TheFocusedButtonShowsItsFocusFrameAtOpeningAndAfterBuild) {
  test::Watchdog watchdog;
  FlashCardsViewLexo* flash = startOneWordANext(true);
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  auto* make = child<QPushButton>(w, QStringLiteral("PLAYGAMEMAKE"));
  auto* play = child<QPushButton>(w, QStringLiteral("PLAYGAME"));
  ASSERT_EQ(QApplication::focusWidget(), make);
  const QImage makeAtOpening = make->grab().toImage();

  // A style of words that the demo lesson has, chosen by keys, and back to the button.
  child<QWidget>(w, QStringLiteral("PLAYOPTION=1"))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  make->setFocus();
  QTest::keyClick(make, Qt::Key_Return);
  ASSERT_FALSE(flash->built().practice.empty());
  ASSERT_EQ(QApplication::focusWidget(), play);
  const QImage playAfterBuild = play->grab().toImage();

  QTest::keyClick(play, Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), make);
  EXPECT_TRUE(make->grab().toImage() == makeAtOpening) << "no focus frame on \"Build && View\" at the opening";
  QTest::keyClick(make, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), play);
  EXPECT_TRUE(play->grab().toImage() == playAfterBuild) << "no focus frame on \"Play\" after the build";
  w->close();
}

TEST_F(FlashCards, PictureCardsTheTimerFormAndTheWordList) {
  test::Watchdog watchdog;
  FlashCardsViewLexo* flash = start();
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  auto& game = dictionary::dict(flash->context()).GAMC;
  game.FIREOPTION = "S";
  const QString slowFlash = QString::number(game.FLASHSLOW.toInt());
  const QString fastFlash = QString::number(game.FLASHFAST.toInt());
  ASSERT_NE(slowFlash, fastFlash);
  EXPECT_EQ(test::shownText(w, QStringLiteral("FLASHTIMESPIN:2")), slowFlash);

  // The timer form changes the game's record; the shown times follow at the next style change.
  test::whenShown(QStringLiteral("TimeSpeed"), [](QWidget* form) {
    click(form, QStringLiteral("GAMC:FlashSpeed:3"));
    click(form, QStringLiteral("OK"));
  });
  click(w, QStringLiteral("BTIMER"));
  EXPECT_EQ(game.FLASHSPEED.toInt(), 3);
  EXPECT_EQ(test::shownText(w, QStringLiteral("FLASHTIMESPIN:2")), slowFlash);
  click(w, QStringLiteral("PLAYOPTION=3"));
  EXPECT_EQ(test::shownText(w, QStringLiteral("FLASHTIMESPIN:2")), fastFlash);
  // In the language learnt (Deutsch), from the demo's message table.
  EXPECT_EQ(test::shownText(w, QStringLiteral("FLASHSHOWSPEED:2")), QStringLiteral("Schnell"));

  // "What is on the Picture?": every word of the lesson has its picture in the phrase folder.
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_FALSE(flash->built().practice.empty());
  // A row of the word list shows its picture and notes.
  auto* list = child<QTableWidget>(w, QStringLiteral("LIST1"));
  test::clickRow(list, 0);
  EXPECT_FALSE(child<QLabel>(w, QStringLiteral("IMAGELIST"))->pixmap().isNull());
  click(w, QStringLiteral("PLAYGAME"));
  click(w, QStringLiteral("GONEXTRECORD"));
  QWidget* card = flash->pictureCard();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(static_cast<QLabel*>(card)->pixmap().isNull());
  // The card's own light yellow around the picture, whatever the desktop's colours.
  EXPECT_EQ(card->grab().toImage().pixelColor(1, 1), QColor(FlashCardsViewLexo::PictureCardColour));
  EXPECT_EQ(flash->answerCard(), nullptr);
  ProgramClock::instance().advance(game.FLASHFAST.toInt() * 100);
  EXPECT_EQ(flash->pictureCard(), nullptr);
  ASSERT_NE(flash->answerCard(), nullptr);
  test::typeInto(flash->answerCard()->entry(), flash->game().current()->word("1").trimmed());
  {
    test::PopupClicker ok(QStringLiteral("FlashOK"));
    click(flash->answerCard(), QStringLiteral("OKBUTTON"));
    EXPECT_EQ(ok.clicked(), 1);
  }
  EXPECT_EQ(flash->game().wordsOk, 1);
  w->close();
}

TEST_F(FlashCards, ClosingTheWindowDuringAnAnswerCountsNothing) {
  test::Watchdog watchdog;
  FlashCardsViewLexo* flash = startOneWordANext();
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  click(w, QStringLiteral("PLAYGAME"));
  click(w, QStringLiteral("GONEXTRECORD"));
  ProgramClock::instance().advance(dictionary::dict(flash->context()).GAMC.FLASHSLOW.toInt() * 100);
  QPointer<FlashAnswerCard> card = flash->answerCard();
  ASSERT_NE(card, nullptr);
  test::PopupClicker lost(QStringLiteral("FlashLost"));
  w->close();
  EXPECT_TRUE(QTest::qWaitFor([] { return running() == nullptr; }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&card] { return card.isNull(); }, 3000));
  EXPECT_EQ(lost.clicked(), 0);
  EXPECT_EQ(common::dontKnowRows(ctx), 0);
}

// The learner's don't-know list is a side list: a file in its place that is not one (damaged, or
// another table's) is told about once, left byte for byte as it was, and the round goes on.
// The answer card takes the special letters of the rows the list shows; a row switched off beeps
// and types nothing, as on the test's answer line.
TEST_F(FlashCards, TheAnswerCardTypesTheLettersOfActiveRowsOnly) {
  test::Watchdog watchdog;
  ASSERT_NO_FATAL_FAILURE(test::addSpecialLetterRow(ctx, QString::fromUtf8("ø"), QStringLiteral("Alt+Q"), QStringLiteral("1105"), false));
  FlashCardsViewLexo* flash = start();
  ASSERT_NE(flash, nullptr);
  play(flash);
  FlashAnswerCard* card = nextCard(flash);
  ASSERT_NE(card, nullptr);
  QLineEdit* entry = card->entry();
  QApplication::setActiveWindow(card);
  const struct {
    const char* what;
    const char* before;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
    int beeps;
  } cases[] = {
      {"Alt+U", "M", Qt::Key_U, Qt::AltModifier, "Mü", 0},
      {"F2", "", Qt::Key_F2, Qt::NoModifier, "â", 0},
      {"a row switched off", "x", Qt::Key_Q, Qt::AltModifier, "x", 1},
      {"no row", "x", Qt::Key_Z, Qt::AltModifier, "x", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    entry->setText(QString::fromUtf8(c.before));
    entry->setFocus();
    const int beeps = beepCount();
    QTest::keyClick(entry, c.key, c.modifiers);
    EXPECT_EQ(entry->text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(beepCount() - beeps, c.beeps);
  }
  entry->setText(flash->game().current()->word("1").trimmed());
  {
    test::PopupClicker right(QStringLiteral("FlashOK"));
    click(card, QStringLiteral("OKBUTTON"));
    EXPECT_EQ(right.clicked(), 1);
  }
  EXPECT_EQ(flash->answerCard(), nullptr);
  flash->window()->close();
}

TEST_F(FlashCards, ADontKnowFileThatIsNoListIsSkippedWithAMessageAndTheRoundGoesOn) {
  test::Watchdog watchdog(60000);
  const QString list = paths::resolve(GLO.F_Lexo_StuDontKnow.clipped()).localPath;
  ASSERT_FALSE(list.isEmpty());
  auto digest = [&list] {
    QFile f(list);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
  };
  struct Case {
    const char* what;
    std::function<bool()> make;
  };
  const Case cases[] = {
      {"damaged",
       [&list] {
         QFile f(list);
         return f.open(QIODevice::WriteOnly) && f.write(QByteArray("a list damaged on disk\n").repeated(100)) > 0;
       }},
      {"another table's file", [&] { return QFile::copy(tree.path(QStringLiteral("ZVQ_Main/LexoMain/Askew.tps")), list); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(list);
    ASSERT_TRUE(c.make());
    const QByteArray before = digest();
    int ends = 0;
    GlobalErrors().setFatalEnd([&ends](int) { ++ends; });
    test::MessageBoxWatcher boxes;
    FlashCardsViewLexo* flash = start();
    ASSERT_NE(flash, nullptr);
    play(flash);
    for (int word = 1; word <= 2; ++word) {
      FlashAnswerCard* card = nextCard(flash);
      ASSERT_NE(card, nullptr);
      test::typeInto(card->entry(), QStringLiteral("falsch"));
      test::PopupClicker lost(QStringLiteral("FlashLost"));
      click(card, QStringLiteral("OKBUTTON"));
      EXPECT_EQ(lost.clicked(), 1);
    }
    EXPECT_EQ(flash->game().wrong().size(), 2u);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(boxes.ids(), std::vector<int>{common::DontKnowSkippedMessage});
    GlobalErrors().setFatalEnd(nullptr);
    EXPECT_EQ(digest(), before);
    flash->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return running() == nullptr; }, 3000));
  }
}

// After a new build the notes and picture shown are those of the row the list highlights, not of
// the row that was selected in the list before.
TEST_F(FlashCards, ARebuildShowsThePictureOfTheRowItHighlights) {
  test::Watchdog watchdog;
  FlashCardsViewLexo* flash = start();
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  auto* list = child<QTableWidget>(w, QStringLiteral("LIST1"));
  auto* picture = child<QLabel>(w, QStringLiteral("IMAGELIST"));
  auto rowOf = [flash](const QString& word) {
    const auto& words = flash->built().words;
    for (int i = 0; i < int(words.size()); ++i)
      if (words[size_t(i)].learnWord.trimmed() == word) return i;
    return -1;
  };
  auto shownIsHighlighted = [&] {
    const int row = list->currentRow();
    if (row < 0) return picture->pixmap().isNull();
    return list->item(row, 0)->text() == flash->built().words[size_t(row)].learnWord.trimmed() &&
           picture->pixmap().toImage() == common::loadPicture(flash->built().words[size_t(row)].pictureFile).toImage();
  };
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  // Sounds for every word but the first: a "Listen & Write!" build leaves that one out, so the
  // rows below it move up by one.
  const QString first = flash->built().words.front().learnWord.trimmed();
  ASSERT_GE(list->rowCount(), 3);
  for (size_t i = 1; i < flash->built().words.size(); ++i)
    ASSERT_TRUE(test::writeToneWav(tree.path(QStringLiteral("ZVQ_Main/LexoPhrase/") + flash->built().words[i].learnWord.trimmed() +
                                             GLO.LanguageLearn.clipped() + QStringLiteral(".wav")), 50));
  test::clickRow(list, 1);
  ASSERT_FALSE(picture->pixmap().isNull());
  EXPECT_TRUE(shownIsHighlighted());
  click(w, QStringLiteral("PLAYOPTION=4"));
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_EQ(rowOf(first), -1);
  ASSERT_GE(list->rowCount(), 2);
  EXPECT_TRUE(shownIsHighlighted());
  w->close();
}

}  // namespace

// The play tab is made by the first build, not at opening: the opening waits for nothing and shows
// the options tab alone; the build keeps the window's size, and the play tab's speed and style
// lines say what the options tab says.  "Random Show" chosen before the tab exists is said on it.
TEST_F(FlashCards, ThePlayTabIsMadeWhenFirstNeeded) {
  test::Watchdog watchdog(60000);
  FlashCardsViewLexo* flash = start();
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  auto* tabs = child<QTabWidget>(w, QStringLiteral("TABS"));
  EXPECT_FALSE(window::fillPending(w));
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("TABPLAYGAME")), nullptr);
  // So are the word's examples under the list: the first build that finds words makes them.
  for (const char* examples : {"LEARNMORE", "HOMEMORE"}) EXPECT_EQ(w->findChild<QWidget*>(QLatin1String(examples)), nullptr) << examples;
  const QSize size = w->size();
  click(w, QStringLiteral("PLAYOPTION=7"));
  EXPECT_EQ(tabs->count(), 1);
  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_FALSE(tabs->isTabVisible(1));
  EXPECT_EQ(w->size(), size);
  // A build that found no words leaves them unmade.
  const bool found = test::shownText(w, QStringLiteral("ALLWORDS")) != QStringLiteral("0");
  for (const char* examples : {"LEARNMORE", "HOMEMORE"}) {
    auto* shown = w->findChild<QWidget*>(QLatin1String(examples));
    EXPECT_EQ(shown && shown->isVisible(), found) << examples;
  }
  for (const char* line : {"FLASHSHOWSPEED", "FLASHTIMESPIN", "TODOTIMESPIN", "LOC:SELECTER"}) {
    SCOPED_TRACE(line);
    const QString onPlayTab = test::shownText(w, QLatin1String(line));
    EXPECT_FALSE(onPlayTab.isEmpty());
    EXPECT_EQ(onPlayTab, test::shownText(w, QLatin1String(line) + QStringLiteral(":2")));
  }
  auto* message = child<QLabel>(w, QStringLiteral("LOC:GETMESSAGE"));
  EXPECT_FALSE(message->isHidden());
  EXPECT_EQ(message->text(), test::shownText(w, QStringLiteral("LOC:SELECTER")));
  w->close();
}

// The word list is made when first needed, the own-word filter shows for the own words only, and
// Tab reaches each where it stands in the options tab.
TEST_F(FlashCards, TheWordListIsMadeWhenFirstNeededAndTheOwnFilterShownForOwnWordsInTheirTabPlaces) {
  test::Watchdog watchdog(60000);
  FlashCardsViewLexo* flash = start();
  ASSERT_NE(flash, nullptr);
  QWidget* w = flash->window();
  auto* filter = child<QWidget>(w, QStringLiteral("SELECTOWN"));
  EXPECT_FALSE(filter->isVisible());
  // The list is there at opening only where the game's settings show it.
  EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("LIST1")) != nullptr,
            dictionary::dict(flash->context()).GAMC.LexoSwitch.toInt() != 0);
  // The names of the controls Tab stops at, in the window's order.
  auto tabStops = [w] {
    QStringList names;
    for (QWidget* at = w->nextInFocusChain(); at != w; at = at->nextInFocusChain())
      if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(w) && !at->objectName().isEmpty()) names << at->objectName();
    return names;
  };
  auto follows = [&](const QStringList& run) {
    const QStringList stops = tabStops();
    const qsizetype at = stops.indexOf(run.first());
    return at >= 0 && stops.mid(at, run.size()) == run;
  };

  click(w, QStringLiteral("GLO:LexolistSelect=O"));
  EXPECT_TRUE(filter->isVisible());
  EXPECT_TRUE(child<QAbstractButton>(w, QStringLiteral("SELECTOWN=A"))->isChecked());
  EXPECT_TRUE(follows({"GLO:LexoView=V", "SELECTOWN=A", "SELECTOWN=O", "SELECTOWN=D", "SELECTOWN=F", "SELECTOWN=T", "BTIMER"}))
      << tabStops().join(QLatin1Char(' ')).toStdString();
  click(w, QStringLiteral("SELECTOWN=F"));
  click(w, QStringLiteral("GLO:LexolistSelect=A"));
  EXPECT_FALSE(filter->isVisible());
  click(w, QStringLiteral("GLO:LexolistSelect=O"));
  EXPECT_TRUE(child<QAbstractButton>(w, QStringLiteral("SELECTOWN=F"))->isChecked());
  click(w, QStringLiteral("GLO:LexolistSelect=A"));

  click(w, QStringLiteral("PLAYGAMEMAKE"));
  ASSERT_FALSE(flash->built().practice.empty());
  auto* list = child<QTableWidget>(w, QStringLiteral("LIST1"));
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->rowCount(), int(flash->built().words.size()));
  EXPECT_TRUE(follows({"EXIT", "LIST1", "BUTTONPLAYLIST"})) << tabStops().join(QLatin1Char(' ')).toStdString();
  w->close();
}

// The opening is filled before the window is shown (the style line is its own line).
TEST_F(FlashCards, TheWindowShowsItsOpeningFilled) {
  test::Watchdog watchdog(60000);
  ASSERT_NE(procedures::start(QLatin1String(FlashCardsViewLexo::Procedure)), nullptr);
  FlashCardsViewLexo* flash = running();
  ASSERT_NE(flash, nullptr);
  test::expectPracticeOpeningFilled(flash->window());
  flash->window()->close();
}
