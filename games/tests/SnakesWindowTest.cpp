// The Snakes and Ladders window called as the games menu calls it, on a copy of the demo tree: a
// whole game against the computer through real clicks and typing, with the walk on the driven
// clock, every answer window and popup answered as a person would; a word list without words in
// use; and the dictionary checks on the demo dictionary.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "games/GameProcedures.h"
#include "games/Pickword.h"
#include "games/Snakes.h"
#include "games/SnakesAnswerWindows.h"
#include "games/SnakesDictionaryChecks.h"
#include "platform/clock/ProgramClock.h"
#include "platform/window/Procedures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::games;
using dictionary::GLO;

namespace {

using test::child;
using test::click;

// Answers every answer window and Pickword by typing a word and pressing the button, and lets the
// flash word's tenths pass on the driven clock.
class Answerer {
 public:
  Answerer() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      for (const char* name : {SnakesAnswerWindow::AnswerProcedure, SnakesAnswerWindow::WordProcedure, Pickword::Procedure}) {
        QWidget* w = test::shownWindow(QLatin1String(name));
        if (!w || w == last_) continue;
        last_ = w;
        ++answered_;
        for (QLineEdit* entry : w->findChildren<QLineEdit*>()) test::typeInto(entry, QStringLiteral("Haus"));
        click(w, QStringLiteral("PressMe"));
      }
      if (test::shownWindow(QLatin1String(SnakesAnswerWindow::FlashProcedure))) {
        ++flashTicks_;
        ProgramClock::instance().advance(100);
      }
    });
    poll_.start();
  }
  int answered() const { return answered_; }

 private:
  QTimer poll_;
  QPointer<QWidget> last_;
  int answered_ = 0;
  int flashTicks_ = 0;
};

class SnakesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    registerGameProcedures();
    drivenTime.emplace(20261212);
    // What the games menu leaves: the first lesson's phrases.
    GLO.LexoView = "P";
    GLO.LexolistSelect = "L";
    GLO.HeadNumber = 1;
    GLO.F_PhraseFile = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\PHRA1.tps");
    GLO.F_VocabFile = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\VocPic.tps");
  }
  void TearDown() override {
    drivenTime.reset();
    procedures::undefine(QLatin1String(Snakes::Procedure));
    procedures::undefine(QLatin1String(Pickword::Procedure));
    test::endLearnerSession();
  }
  test::DataTree tree;
  Context ctx;
  std::optional<test::SeededDrivenTime> drivenTime;
};

TEST_F(SnakesWindow, AWholeGameAgainstTheComputer) {
  test::Watchdog watchdog(240000);
  Answerer answerer;
  std::vector<std::unique_ptr<test::PopupClicker>> clickers;
  QStringList champion;
  for (const char* name : {"Yes", "NO", "Ouch", "ComputerOuch"})
    clickers.push_back(std::make_unique<test::PopupClicker>(QLatin1String(name)));
  clickers.push_back(std::make_unique<test::PopupClicker>(QStringLiteral("Champion"), [&](QWidget* popup) {
    for (QLabel* l : popup->findChildren<QLabel*>()) champion << l->text();
  }));

  int throws = 0;
  test::callAndDrive(
      ctx, QLatin1String(Snakes::Procedure),
      [&](QWidget* w) {
        auto* roll = child<QPushButton>(w, QStringLiteral("ROLLDICE"));
        auto* start = child<QPushButton>(w, QStringLiteral("DRAWBUTTON"));
        auto* view = child<QCheckBox>(w, QStringLiteral("VIEW"));
        auto* board = child<QWidget>(w, QStringLiteral("Board"));
        ASSERT_TRUE(roll && start && view && board);
        // Neither list over the board shows at opening: the word list waits for the eye, the
        // available words for the rules to ask for them.
        for (const char* hidden : {"VIEWCURRENT", "DICTIONARYLIST"}) {
          if (auto* list = w->findChild<QTableWidget*>(QLatin1String(hidden))) {
            EXPECT_FALSE(list->isVisible()) << hidden;
          }
        }
        EXPECT_FALSE(roll->isEnabled());
        EXPECT_FALSE(child<QWidget>(w, QStringLiteral("SHOWRULES"))->property("plainText").toString().isEmpty());

        const QImage blank = board->grab().toImage();
        click(start);
        EXPECT_TRUE(roll->isEnabled());
        EXPECT_NE(board->grab().toImage(), blank) << "the board was not drawn";
        auto* list = child<QTableWidget>(w, QStringLiteral("VIEWCURRENT"));
        ASSERT_TRUE(list);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(list->parentWidget(), board);
        // The word list in use shows over the board while the eye is checked.
        click(view);
        EXPECT_TRUE(list->isVisible());
        EXPECT_GT(list->rowCount(), 0);
        click(view);
        EXPECT_FALSE(list->isVisible());

        // The first throw: Player 2 (the computer) walks, the learner's input blocked meanwhile.
        click(roll);
        ++throws;
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(view->isEnabled());
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("TOPLAYSAY"))->text(), QStringLiteral("Play 2"));
        const int dice = child<QLabel>(w, QStringLiteral("DICE"))->text().toInt();
        EXPECT_GE(dice, 1);
        EXPECT_LE(dice, 6);
        if (dice > 1) { EXPECT_FALSE(roll->isEnabled()) << "a throw while the piece walks"; }
        ProgramClock::instance().advance(20000);
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("COMPUTERIS"))->text().toInt() >= 1, true);

        while (roll->isEnabled() && throws < 600) {
          click(roll);
          ++throws;
          ProgramClock::instance().advance(20000);
        }
        EXPECT_LT(throws, 600) << "the game did not end";
        EXPECT_FALSE(roll->isEnabled());
        EXPECT_FALSE(start->isEnabled());
        EXPECT_TRUE(view->isEnabled());
      },
      {.closeWith = QStringLiteral("CLOSEBUTTON")});
  EXPECT_FALSE(watchdog.fired());
  EXPECT_GT(answerer.answered(), 0);
  ASSERT_FALSE(champion.isEmpty());
  EXPECT_TRUE(champion.contains(QStringLiteral("You are the champion!")));
}

TEST_F(SnakesWindow, AWordListWithoutWordsInUseSaysSoAndDoesNotStart) {
  GLO.F_PhraseFile = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\PHRA9.tps");
  test::Watchdog watchdog;
  QStringList said;
  test::PopupClicker no(QStringLiteral("NO"), [&](QWidget* popup) {
    for (QLabel* l : popup->findChildren<QLabel*>()) said << l->text();
  });
  test::callAndDrive(
      ctx, QLatin1String(Snakes::Procedure),
      [&](QWidget* w) {
        click(w, QStringLiteral("DRAWBUTTON"));
        EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("ROLLDICE"))->isEnabled());
      },
      {.closeWith = QStringLiteral("CLOSEBUTTON")});
  EXPECT_EQ(no.clicked(), 1);
  EXPECT_TRUE(said.contains(QStringLiteral("No words to play with!")));
}

TEST_F(SnakesWindow, MissingSettingsAreReportedAndTheGameStillOpens) {
  GLO.F_GamesConfigDefaults = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\NoGames.tps");
  test::Watchdog watchdog;
  test::MessageBoxWatcher boxes;
  test::callAndDrive(
      ctx, QLatin1String(Snakes::Procedure),
      [&](QWidget* w) {
        click(w, QStringLiteral("DRAWBUTTON"));
        EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("ROLLDICE"))->isEnabled());
      },
      {.closeWith = QStringLiteral("CLOSEBUTTON")});
  EXPECT_TRUE(boxes.sawId(msg::ReadFailed));
}

TEST_F(SnakesWindow, TheDictionaryChecksReadTheLearnAndHomeColumns) {
  auto& d = dictionary::dict(ctx);
  d.Relate.DictionaryA.Open();
  SnakesDictionaryChecks checks(d);
  // Learning German (1) from English (2), as the demo learner does.
  ASSERT_EQ(GLO.LanguageLearn.clipped(), QStringLiteral("1"));
  ASSERT_EQ(GLO.LanguageHome.clipped(), QStringLiteral("2"));
  QString counterpart;
  EXPECT_TRUE(checks.findLearn(QStringLiteral("Haus"), &counterpart));
  EXPECT_EQ(counterpart, QStringLiteral("house"));
  EXPECT_EQ(GLO.SoundFile.clipped(), QStringLiteral("C:\\ZVQ_Main\\LexoSays\\house2.wav"));
  EXPECT_FALSE(checks.findLearn(QStringLiteral("Hauz"), &counterpart));
  EXPECT_FALSE(checks.findLearn(QString(), &counterpart));
  EXPECT_TRUE(checks.findHome(QStringLiteral("house"), &counterpart));
  EXPECT_EQ(counterpart, QStringLiteral("Haus"));

  QStringList h = checks.wordsWithLetter(QStringLiteral("h"));
  EXPECT_TRUE(h.contains(QStringLiteral("Haus")));
  EXPECT_EQ(h.removeDuplicates(), 0);
  for (const QString& w : h) EXPECT_TRUE(w.startsWith(QLatin1Char('H'), Qt::CaseInsensitive)) << w.toStdString();
  EXPECT_TRUE(checks.wordsWithLetter(QStringLiteral("Q")).isEmpty());

  // Another learn language looks in its own column.
  GLO.LanguageLearn = "3";
  EXPECT_TRUE(checks.wordsWithLetter(QStringLiteral("M")).contains(QStringLiteral("maison")));
  GLO.LanguageLearn = "X";
  EXPECT_FALSE(checks.findLearn(QStringLiteral("Haus"), &counterpart));
  EXPECT_TRUE(checks.wordsWithLetter(QStringLiteral("H")).isEmpty());
  d.Relate.DictionaryA.Close();
}

}  // namespace
