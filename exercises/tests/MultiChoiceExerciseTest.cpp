// The multiple-choice exercise: its check and picture rules as tables of cases, and the real
// window called as the lesson menu calls it, on a question file of its own in a demo tree copy.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ExerciseTables.h"
#include "dictionary/Globals.h"
#include "exercises/ExerciseProcedures.h"
#include "exercises/Make_MultiChoiceExercise.h"
#include "exercises/View_MultiChoiceImage.h"
#include "platform/sound/Sound.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace lexo;
using namespace lexo::exercises;
using dictionary::GLO;

namespace {

using test::child;
using test::click;

// ---- The check ---------------------------------------------------------------------------------

TEST(MultiChoiceScore, ChecksTicksAgainstFlags) {
  struct Case {
    const char* what;
    std::array<int, 4> ticks, flags;
    const char* result;
    int wrong;
  };
  const Case cases[] = {
      {"all four flags 0, nothing ticked", {0, 0, 0, 0}, {0, 0, 0, 0}, "Correct!", 0},
      {"all four flags 0, one ticked", {0, 1, 0, 0}, {0, 0, 0, 0}, "Incorrect!", 1},
      {"three right, two of them ticked", {1, 1, 0, 0}, {1, 1, 1, 0}, "Incorrect!", 1},
      {"three right, all three ticked", {1, 1, 1, 0}, {1, 1, 1, 0}, "Correct!", 0},
      {"every tick the wrong way", {1, 0, 1, 0}, {0, 1, 0, 1}, "Incorrect!", 4},
      {"compared as bytes", {257, 0, 0, 0}, {1, 0, 0, 0}, "Correct!", 0},
  };
  for (const Case& c : cases) {
    MultiChoiceScore score;
    EXPECT_EQ(score.check(c.ticks, c.flags), QLatin1String(c.result)) << c.what;
    EXPECT_EQ(score.wrongAnswers(), c.wrong) << c.what;
    EXPECT_EQ(score.tried(), 1) << c.what;
    EXPECT_EQ(score.score(), c.wrong ? 0 : 1) << c.what;
  }
}

TEST(MultiChoiceScore, CountsEveryCheckAndResetKeepsTheErrors) {
  MultiChoiceScore score;
  score.check({1, 0, 0, 0}, {1, 0, 0, 0});
  score.check({1, 0, 0, 0}, {1, 0, 0, 0});  // the same question twice counts twice
  score.check({0, 0, 1, 1}, {1, 0, 0, 0});
  EXPECT_EQ(score.tried(), 3);
  EXPECT_EQ(score.score(), 2);
  EXPECT_EQ(score.wrongAnswers(), 3);
  score.reset();
  EXPECT_EQ(score.tried(), 0);
  EXPECT_EQ(score.score(), 0);
  EXPECT_TRUE(score.result().isEmpty());
  EXPECT_EQ(score.wrongAnswers(), 3);
  EXPECT_EQ(counterText(0), QString());
  EXPECT_EQ(counterText(12), QStringLiteral("12"));
}

// ---- The picture layout ----------------------------------------------------------------------------

TEST(MultiChoicePictures, LayoutFollowsTheNumberOfNames) {
  struct Case {
    const char* what;
    std::array<const char*, 5> names;
    bool plus;
    PictureLayout layout;
  };
  const Case cases[] = {
      {"none", {"", "", "", "", ""}, true, {.count = 0}},
      {"blanks only", {"   ", " ", "", "", ""}, false, {.count = 0}},
      {"one", {"\\a.jpg", "", "", "", ""}, false, {.count = 1, .one = true, .viewLarge = true}},
      {"one, stored second", {"", "\\b.jpg", "", "", ""}, false, {.count = 1, .one = true, .viewLarge = true}},
      {"two with plus", {"\\a.jpg", "\\b.jpg", "", "", ""}, true, {.count = 2, .two = true, .plus = true}},
      {"two without plus", {"\\a.jpg", "\\b.jpg", "", "", ""}, false, {.count = 2, .two = true}},
      {"three, plus ignored", {"\\a.jpg", "\\b.jpg", "\\c.jpg", "", ""}, true, {.count = 3, .three = true}},
      {"four", {"\\a", "\\b", "\\c", "\\d", ""}, false, {.count = 4, .four = true}},
      {"five: no layout", {"\\a", "\\b", "\\c", "\\d", "\\e"}, false, {.count = 5}},
  };
  for (const Case& c : cases) {
    std::array<QString, 5> names;
    for (size_t n = 0; n < 5; ++n) names[n] = QString::fromUtf8(c.names[n]);
    EXPECT_EQ(pictureLayoutFor(names, c.plus), c.layout) << c.what;
  }
}

// ---- The window ----------------------------------------------------------------------------------

class MultiChoiceWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    registerExerciseProcedures();
  }
  void TearDown() override {
    sound::stopPlaying();
    procedures::undefine(QLatin1String(Make_MultiChoiceExercise::Procedure));
    procedures::undefine(QLatin1String(View_MultiChoiceImage::Procedure));
    test::endLearnerSession();
  }

  // Questions of a file of this test's own: three answers right with two pictures and a "+",
  // then four flags 0 without pictures.
  void writeQuestions(bool any) {
    GLO.F_ExerciseMultiChoice_Lexo = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\BooBooT.tps");
    auto& d = dictionary::dict(ctx);
    d.Relate.ExerciseMultiChoice_Lexo.Open();
    if (any) {
      d.Access.ExerciseMultiChoice_Lexo.primeRecord();
      d.MUC1.NUMBER = 1;
      d.MUC1.QUESTIONIS = "Rooms";
      d.MUC1.QUESTIONA = "Welche Zimmer hat das Haus?";
      d.MUC1.QUESTIONB = "Which rooms has the house?";
      d.MUC1.Answer1 = "the bathroom";
      d.MUC1.Answer2 = "the kitchen";
      d.MUC1.Answer3 = "the bedroom";
      d.MUC1.Answer4 = "the chair";
      d.MUC1.ANSWER1CORRECT = 1;
      d.MUC1.ANSWER2CORRECT = 1;
      d.MUC1.ANSWER3CORRECT = 1;
      d.MUC1.IMAGE1 = ":\\ZVQ_Main\\LexoImag\\kitchen.jpg";
      d.MUC1.IMAGE2 = ":\\ZVQ_Main\\LexoImag\\bedroom.jpg";
      d.MUC1.PLUSSI = 1;
      d.MUC1.Teacher = "A chair is furniture.";
      ASSERT_EQ(d.Access.ExerciseMultiChoice_Lexo.insertDirect(), tables::Status::Ok);
      d.Access.ExerciseMultiChoice_Lexo.primeRecord();
      d.MUC1.NUMBER = 2;
      d.MUC1.QUESTIONIS = "None of them";
      ASSERT_EQ(d.Access.ExerciseMultiChoice_Lexo.insertDirect(), tables::Status::Ok);
      // One picture and a sound of its own.
      d.Access.ExerciseMultiChoice_Lexo.primeRecord();
      d.MUC1.NUMBER = 3;
      d.MUC1.QUESTIONIS = "Kitchen";
      d.MUC1.IMAGE1 = ":\\ZVQ_Main\\LexoImag\\kitchen.jpg";
      d.MUC1.SOUND1 = ":\\ZVQ_Main\\LexoData\\BooBooT3.wav";
      ASSERT_TRUE(test::writeToneWav(tree.path(QStringLiteral("ZVQ_Main/LexoData/BooBooT3.wav")), 200));
      ASSERT_EQ(d.Access.ExerciseMultiChoice_Lexo.insertDirect(), tables::Status::Ok);
    }
    d.Relate.ExerciseMultiChoice_Lexo.Close();
    // The result in German, the learn language; English (2) is the program language.
    d.Relate.MultiMessage.Open();
    d.Access.MultiMessage.primeRecord();
    d.SAYIT.MessageGetter = "Correct!";
    d.SAYIT.field(QStringLiteral("SAYIT:MESSAGE1")) = "Richtig!";
    d.SAYIT.field(QStringLiteral("SAYIT:MESSAGE2")) = "Right!";
    ASSERT_EQ(d.Access.MultiMessage.insertDirect(), tables::Status::Ok);
    d.Relate.MultiMessage.Close();
  }

  static QString text(QWidget* w, const char* name) {
    QLabel* l = child<QLabel>(w, QLatin1String(name));
    return l ? l->text() : QString();
  }
  static bool visible(QWidget* w, const QString& name) {
    QWidget* c = child<QWidget>(w, name);
    return c && c->isVisible();
  }

  test::DataTree tree;
  Context& ctx = Context::mainContext();
};

TEST_F(MultiChoiceWindow, ChecksCountsAndShowsAnswersWithoutTouchingTheProgramLanguage) {
  ASSERT_NO_FATAL_FAILURE(writeQuestions(true));
  test::Watchdog watchdog;
  test::callAndDrive(
      ctx, QLatin1String(Make_MultiChoiceExercise::Procedure),
      [&](QWidget* w) {
        auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet"));
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(sheet->isTabVisible(1));
        // The two pictures belong to the exercise tab: none shows on the "View" tab.
        EXPECT_FALSE(visible(w, QStringLiteral("IMAGETWO1")));
        click(w, QStringLiteral("MULTICHOICE"));
        EXPECT_TRUE(sheet->isTabVisible(1));
        EXPECT_FALSE(sheet->isTabVisible(0));
        EXPECT_TRUE(visible(w, QStringLiteral("IMAGETWO1")));
        EXPECT_TRUE(visible(w, QStringLiteral("PLUSSI")));
        EXPECT_FALSE(visible(w, QStringLiteral("IMAGE1")));

        // The three right answers ticked: solved; the German learner reads the learn column.
        for (const char* box : {"MUC1:ANSWER1USER", "MUC1:ANSWER2USER", "MUC1:ANSWER3USER"})
          click(w, QLatin1String(box));
        EXPECT_TRUE(visible(w, QStringLiteral("TOOK1")));
        EXPECT_FALSE(visible(w, QStringLiteral("TOOK4")));
        click(w, QStringLiteral("CHECKIF"));
        EXPECT_EQ(text(w, "ANSWERSHOW"), QStringLiteral("Richtig!"));
        EXPECT_EQ(text(w, "TRIED"), QStringLiteral("1"));
        EXPECT_EQ(text(w, "SCORE"), QStringLiteral("1"));
        EXPECT_EQ(text(w, "WRONGANSWERS"), QString());

        // One of them unticked: one error, tried again, no score.
        click(w, QStringLiteral("MUC1:ANSWER3USER"));
        click(w, QStringLiteral("CHECKIF"));
        EXPECT_EQ(text(w, "ANSWERSHOW"), QStringLiteral("Incorrect!"));
        EXPECT_EQ(text(w, "TRIED"), QStringLiteral("2"));
        EXPECT_EQ(text(w, "SCORE"), QStringLiteral("1"));
        EXPECT_EQ(text(w, "WRONGANSWERS"), QStringLiteral("1"));

        click(w, QStringLiteral("BUTTONRESET"));
        EXPECT_EQ(text(w, "TRIED"), QString());
        EXPECT_EQ(text(w, "SCORE"), QString());
        EXPECT_EQ(text(w, "ANSWERSHOW"), QString());
        EXPECT_EQ(text(w, "WRONGANSWERS"), QStringLiteral("1"));

        // Another question: its stored (blank) ticks, no result, no pictures; nothing ticked is right.
        click(w, QStringLiteral("CHECKIF"));
        test::clickRow(child<QTableView>(w, QStringLiteral("Browse")), 1);
        EXPECT_FALSE(visible(w, QStringLiteral("ANSWERSHOW")));
        EXPECT_FALSE(child<QCheckBox>(w, QStringLiteral("MUC1:ANSWER1USER"))->isChecked());
        EXPECT_FALSE(visible(w, QStringLiteral("IMAGETWO1")));
        EXPECT_FALSE(visible(w, QStringLiteral("PLUSSI")));
        EXPECT_EQ(text(w, "TRIED"), QStringLiteral("1"));
        click(w, QStringLiteral("CHECKIF"));
        EXPECT_EQ(text(w, "ANSWERSHOW"), QStringLiteral("Richtig!"));
        EXPECT_EQ(text(w, "SCORE"), QStringLiteral("1"));

        // The answers shown: no check, the right ones marked on every question paged to.
        click(w, QStringLiteral("SHOWANSWER"));
        auto* check = child<QPushButton>(w, QStringLiteral("CHECKIF"));
        EXPECT_FALSE(check->isVisible());
        EXPECT_FALSE(check->isEnabled());
        EXPECT_TRUE(visible(w, QStringLiteral("MUC1:TEACHER")));
        test::clickRow(child<QTableView>(w, QStringLiteral("Browse")), 0);
        for (int n = 1; n <= 4; ++n)
          EXPECT_EQ(visible(w, QStringLiteral("ISRIGHT%1").arg(n)), n != 4) << n;
        // The stored ticks came back: the file was never written.
        EXPECT_FALSE(child<QCheckBox>(w, QStringLiteral("MUC1:ANSWER1USER"))->isChecked());
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
  EXPECT_EQ(GLO.ProgLanguage.str(), QStringLiteral("2"));
}

TEST_F(MultiChoiceWindow, ViewLargeEnlargesTheOnePictureAndPlaySoundPlaysTheQuestionsSound) {
  ASSERT_NO_FATAL_FAILURE(writeQuestions(true));
  // The lesson's header asks for its own picture: the enlarged view still shows the question's.
  auto& d = dictionary::dict(ctx);
  d.HEAD.USEHEADIMAGE = 1;
  d.HEAD.IMAGEIS = ":\\ZVQ_Main\\LexoImag\\nothing-here.jpg";
  test::Watchdog watchdog;
  int popups = 0;
  test::callAndDrive(
      ctx, QLatin1String(Make_MultiChoiceExercise::Procedure),
      [&](QWidget* w) {
        click(w, QStringLiteral("MULTICHOICE"));
        auto* viewLarge = child<QPushButton>(w, QStringLiteral("VIEWLARGE"));
        auto* playSound = child<QPushButton>(w, QStringLiteral("PLAYSOUND"));
        // Two pictures and no sound: nothing to enlarge, nothing to play.
        EXPECT_FALSE(viewLarge->isVisible());
        EXPECT_FALSE(playSound->isEnabled());

        test::clickRow(child<QTableView>(w, QStringLiteral("Browse")), 2);
        EXPECT_TRUE(visible(w, QStringLiteral("IMAGE1")));
        EXPECT_TRUE(viewLarge->isVisible());
        EXPECT_TRUE(viewLarge->isEnabled());
        ASSERT_TRUE(playSound->isEnabled());
        click(playSound);
        EXPECT_TRUE(sound::lastPlayed().endsWith(QStringLiteral("/LexoData/BooBooT3.wav"), Qt::CaseInsensitive))
            << sound::lastPlayed().toStdString();

        test::whenShown(QLatin1String(View_MultiChoiceImage::Procedure), [&](QWidget* popup) {
          ++popups;
          EXPECT_EQ(popup->parentWidget(), w) << "owned by the window that called it";
          auto* picture = child<QLabel>(popup, QStringLiteral("IMAGE1"));
          ASSERT_NE(picture, nullptr);
          EXPECT_FALSE(picture->pixmap().isNull()) << "the question's picture, enlarged";
          EXPECT_GT(picture->pixmap().width(), 249);
          // A click on the picture closes it.
          QTest::mouseClick(picture, Qt::LeftButton);
        });
        click(viewLarge);
        EXPECT_EQ(popups, 1);
        EXPECT_EQ(test::shownWindow(QLatin1String(View_MultiChoiceImage::Procedure)), nullptr);
        EXPECT_TRUE(w->isVisible());
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
}

TEST_F(MultiChoiceWindow, EmptyFileHasNothingToCheck) {
  ASSERT_NO_FATAL_FAILURE(writeQuestions(false));
  test::Watchdog watchdog;
  test::callAndDrive(
      ctx, QLatin1String(Make_MultiChoiceExercise::Procedure),
      [&](QWidget* w) {
        click(w, QStringLiteral("MULTICHOICE"));
        EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("CHECKIF"))->isEnabled());
        click(w, QStringLiteral("CHECKIF"));
        EXPECT_EQ(text(w, "TRIED"), QString());
        EXPECT_EQ(text(w, "ANSWERSHOW"), QString());
        for (const char* name : {"IMAGE1", "IMAGETWO1", "IMAGETHREE1", "IMAGEFOUR1"})
          EXPECT_FALSE(visible(w, QLatin1String(name))) << name;
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
}

// On a screen smaller than the window's content (the test screen is 800x600) the window opens
// centred, its switches and "Close" in view; the content scrolls as one, and the list, the ticks
// and the buttons stay where they are from question to question, whatever pictures and heading
// lines a question has, with the answers or the instructions shown or not.
TEST_F(MultiChoiceWindow, OpensCentredWithItsButtonsInViewAndNothingMovesBetweenQuestions) {
  ASSERT_NO_FATAL_FAILURE(writeQuestions(true));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  test::Watchdog watchdog;
  test::callAndDrive(
      ctx, QLatin1String(Make_MultiChoiceExercise::Procedure),
      [&](QWidget* w) {
        EXPECT_LE((test::centreWithFrame(w) - area.center()).manhattanLength(), 4)
            << test::centreWithFrame(w).x() << "," << test::centreWithFrame(w).y();
        EXPECT_TRUE(area.contains(w->frameGeometry()));
        const QStringList stay = {QStringLiteral("Browse"),           QStringLiteral("Sheet"),
                                  QStringLiteral("MUC1:ANSWER1USER"), QStringLiteral("MUC1:ANSWER4USER"),
                                  QStringLiteral("CHECKIF"),          QStringLiteral("BUTTONRESET"),
                                  QStringLiteral("MULTICHOICE"),      QStringLiteral("SHOWANSWER"),
                                  QStringLiteral("INSTRUCTION"),      QStringLiteral("Close")};
        auto place = [w](QWidget* c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
        auto places = [&] {
          QCoreApplication::processEvents();
          std::map<QString, QRect> at;
          for (const QString& name : stay)
            if (QWidget* c = child<QWidget>(w, name); c && c->isVisible()) at[name] = place(c);
          return at;
        };
        auto expectInView = [&](const char* state) {
          for (const char* name : {"MULTICHOICE", "SHOWANSWER", "INSTRUCTION", "Close"}) {
            QWidget* c = child<QWidget>(w, QLatin1String(name));
            EXPECT_TRUE(c && c->isVisible() && w->rect().contains(place(c))) << name << " " << state;
          }
        };
        // The question's heading keeps room beside the pictures for a question of a few words.
        const int fewWords = child<QWidget>(w, QStringLiteral("MUC1:QUESTIONA"))->fontMetrics().averageCharWidth() * 40;
        for (const char* line : {"MUC1:QUESTIONIS", "MUC1:QUESTIONA"}) EXPECT_GE(child<QWidget>(w, QLatin1String(line))->width(), fewWords) << line;
        click(w, QStringLiteral("MULTICHOICE"));
        expectInView("two pictures");
        const std::map<QString, QRect> first = places();
        ASSERT_EQ(first.size(), size_t(stay.size()));
        // The tab switch may leave the scrolled area a scroll bar more or less: nothing moves, though.
        auto expectUnmoved = [&](const char* state, bool sameSize = true) {
          expectInView(state);
          for (const auto& [name, rect] : places()) {
            EXPECT_EQ(rect.topLeft(), first.at(name).topLeft()) << name.toStdString() << " moved with " << state;
            if (sameSize) {
              EXPECT_EQ(rect.size(), first.at(name).size()) << name.toStdString() << " resized with " << state;
            }
          }
        };
        auto* list = child<QTableView>(w, QStringLiteral("Browse"));
        test::clickRow(list, 1);
        expectUnmoved("no picture");
        test::clickRow(list, 2);
        expectUnmoved("one picture");
        click(w, QStringLiteral("SHOWANSWER"));
        expectUnmoved("the answers shown");
        test::clickRow(list, 0);
        expectUnmoved("the answers shown, two pictures");
        click(w, QStringLiteral("INSTRUCTION"));
        expectUnmoved("the instructions shown");
        click(w, QStringLiteral("MULTICHOICE"));
        expectUnmoved("the tab View", false);

        // What does not fit scrolls as one: the list and the exercise in the same scrolled area.
        auto* scroller = qobject_cast<QScrollArea*>(child<QWidget>(w, QStringLiteral("MultiChoiceScroller")));
        ASSERT_NE(scroller, nullptr);
        EXPECT_TRUE(scroller->isAncestorOf(list));
        EXPECT_TRUE(scroller->isAncestorOf(child<QWidget>(w, QStringLiteral("CHECKIF"))));
        EXPECT_FALSE(scroller->isAncestorOf(child<QWidget>(w, QStringLiteral("Close"))));
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
}

// Where the page scrolls (the test screen is 800x600), an arrow key the list has no use for (Down
// on the last question, Up on the first, Page Down at the end) leaves the page where it is: the
// next click lands on the question the learner aims at.
TEST_F(MultiChoiceWindow, KeysAtTheListsEndsLeaveThePageWhereItIs) {
  ASSERT_NO_FATAL_FAILURE(writeQuestions(true));
  test::Watchdog watchdog;
  test::callAndDrive(
      ctx, QLatin1String(Make_MultiChoiceExercise::Procedure),
      [&](QWidget* w) {
        // Short enough that the page scrolls, as on a small screen.
        w->resize(w->width(), 420);
        click(w, QStringLiteral("MULTICHOICE"));
        QCoreApplication::processEvents();
        auto* list = child<QTableView>(w, QStringLiteral("Browse"));
        auto* scroller = qobject_cast<QScrollArea*>(child<QWidget>(w, QStringLiteral("MultiChoiceScroller")));
        ASSERT_NE(scroller, nullptr);
        QScrollBar* page = scroller->verticalScrollBar();
        ASSERT_GT(page->maximum(), 0) << "the page scrolls on this screen";
        const struct {
          int row;
          Qt::Key key;
        } cases[] = {{2, Qt::Key_Down}, {2, Qt::Key_PageDown}, {2, Qt::Key_Right}, {0, Qt::Key_Up}, {0, Qt::Key_Left}};
        for (const auto& c : cases) {
          SCOPED_TRACE(c.key);
          test::clickRow(list, c.row);
          QCoreApplication::processEvents();
          const int before = page->value();
          const QPoint listAt = list->mapTo(w, QPoint(0, 0));
          const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
          QTest::keyClick(list, c.key);
          QTest::keyClick(list, c.key);
          QCoreApplication::processEvents();
          EXPECT_EQ(page->value(), before);
          EXPECT_EQ(list->mapTo(w, QPoint(0, 0)), listAt);
          EXPECT_EQ(list->currentIndex().row(), c.row);
          // The next click where the second question was picks the second question.
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
          EXPECT_EQ(list->currentIndex().row(), 1);
        }
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
}

// At the height a 1366x768 screen leaves the window, the answers shown put "View & Learn!" and the
// teacher's note whole on the page as it opens, with nothing to scroll to.
TEST_F(MultiChoiceWindow, ShownAnswersFitThePageOnA1366x768Screen) {
  ASSERT_NO_FATAL_FAILURE(writeQuestions(true));
  test::Watchdog watchdog;
  test::callAndDrive(
      ctx, QLatin1String(Make_MultiChoiceExercise::Procedure),
      [&](QWidget* w) {
        w->resize(std::min(1358, std::max(w->width(), w->sizeHint().width())), 768 - 40);
        click(w, QStringLiteral("MULTICHOICE"));
        click(w, QStringLiteral("SHOWANSWER"));
        QCoreApplication::processEvents();
        auto* scroller = qobject_cast<QScrollArea*>(child<QWidget>(w, QStringLiteral("MultiChoiceScroller")));
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->verticalScrollBar()->value(), 0);
        const QRect page = scroller->viewport()->rect();
        for (const char* name : {"GLO:Message1", "MUC1:TEACHER", "CHECKIF"}) {
          QWidget* c = child<QWidget>(w, QLatin1String(name));
          const QRect at(c->mapTo(scroller->viewport(), QPoint(0, 0)), c->size());
          EXPECT_TRUE(at.top() >= page.top() && at.bottom() <= page.bottom())
              << name << " at " << at.y() << "+" << at.height() << " on a page of " << page.height();
        }
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("GLO:Message1"))->text(), QStringLiteral("View & Learn!"));
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
}

// The child half of MultiChoiceScreen.WholeOnA1366x768ScreenWithItsButtonsInView: on the screen it
// was given, the window opens whole with the room a window manager's frame takes around it, and
// nothing of it scrolls or is cut off, on either tab, with the answers and the instructions shown
// or not, whatever pictures a question has.
TEST_F(MultiChoiceWindow, WholeOnTheScreenItOpensOn) {
  if (qEnvironmentVariableIsEmpty("LEXO_MULTICHOICE_SCREEN_CHILD"))
    GTEST_SKIP() << "runs only as the child of MultiChoiceScreen.WholeOnA1366x768ScreenWithItsButtonsInView";
  ASSERT_NO_FATAL_FAILURE(writeQuestions(true));
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(screen->geometry().size(), QSize(1366, 768));
  const QSize room = screen->availableGeometry().size().shrunkBy(screenfit::frameAllowance(screen));
  test::Watchdog watchdog(60000);
  test::callAndDrive(
      ctx, QLatin1String(Make_MultiChoiceExercise::Procedure),
      [&](QWidget* w) {
        EXPECT_LE(w->width(), room.width());
        EXPECT_LE(w->height(), room.height());
        auto* scroller = qobject_cast<QScrollArea*>(child<QWidget>(w, QStringLiteral("MultiChoiceScroller")));
        ASSERT_NE(scroller, nullptr);
        auto* list = child<QTableView>(w, QStringLiteral("Browse"));
        auto expectWhole = [&](const char* state) {
          SCOPED_TRACE(state);
          QCoreApplication::processEvents();
          EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << "the page scrolls by " << scroller->verticalScrollBar()->maximum();
          EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << "the page scrolls by " << scroller->horizontalScrollBar()->maximum();
          const QStringList whole = {QStringLiteral("Browse"), QStringLiteral("Sheet"), QStringLiteral("MUC1:TEACHER"),
                                     QStringLiteral("CHECKIF"), QStringLiteral("BUTTONRESET"), QStringLiteral("GLO:Message1"),
                                     QStringLiteral("MULTICHOICE"), QStringLiteral("SHOWANSWER"), QStringLiteral("INSTRUCTION"),
                                     QStringLiteral("PANEL1"), QStringLiteral("Close")};
          for (const QString& name : whole) {
            QWidget* c = child<QWidget>(w, name);
            if (!c || !c->isVisible()) continue;
            const QRect at(c->mapTo(w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(w->rect().contains(at)) << name.toStdString() << " at " << at.x() << "," << at.y() << " " << at.width()
                                                << "x" << at.height() << " in a window of " << w->width() << "x" << w->height();
            if (scroller->isAncestorOf(c)) {
              const QRect inView(c->mapTo(scroller->viewport(), QPoint(0, 0)), c->size());
              EXPECT_TRUE(scroller->viewport()->rect().contains(inView)) << name.toStdString() << " is cut off by the page";
            }
          }
        };
        expectWhole("the tab View");
        click(w, QStringLiteral("MULTICHOICE"));
        expectWhole("two pictures");
        click(w, QStringLiteral("SHOWANSWER"));
        expectWhole("the answers shown");
        EXPECT_TRUE(child<QWidget>(w, QStringLiteral("MUC1:TEACHER"))->isVisible());
        test::clickRow(list, 2);
        expectWhole("the answers shown, one picture");
        click(w, QStringLiteral("INSTRUCTION"));
        expectWhole("the instructions shown");
        click(w, QStringLiteral("SHOWANSWER"));
        expectWhole("the answers hidden");
        click(w, QStringLiteral("MULTICHOICE"));
        expectWhole("the tab View again");
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
}

// The question's number takes its big font only when the exercise tab first shows, in the room
// held for it from the opening: at the usual text size exactly the room of a line in that font,
// and at smaller and larger sizes room enough to show every digit whole.
TEST_F(MultiChoiceWindow, TheNumbersBigFontComesWithTheTabIntoTheRoomHeldForIt) {
  ASSERT_NO_FATAL_FAILURE(writeQuestions(true));
  const QFont usual = QApplication::font();
  struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{usual};
  test::Watchdog watchdog;
  for (const int points : {usual.pointSize(), 7, 11}) {
    QFont text = usual;
    text.setPointSize(points);
    QApplication::setFont(text);
    test::callAndDrive(
        ctx, QLatin1String(Make_MultiChoiceExercise::Procedure),
        [&](QWidget* w) {
          auto* number = child<QLabel>(w, QStringLiteral("MUC1:NUMBER"));
          ASSERT_NE(number, nullptr);
          const int room = number->height() > 0 ? number->height() : number->minimumHeight();
          EXPECT_FALSE(number->font().bold()) << points << " pt: made before the tab showed";
          click(w, QStringLiteral("MULTICHOICE"));
          QCoreApplication::processEvents();
          EXPECT_TRUE(number->font().bold()) << points;
          EXPECT_EQ(number->font().pointSize(), 2 * points);
          EXPECT_EQ(number->height(), room) << points << " pt: the room changed when the font came";
          // Where the label draws its one line, centred: the digits lie inside it.
          const QFontMetrics fm = number->fontMetrics();
          const QRect digits = fm.tightBoundingRect(QStringLiteral("0123456789"));
          const int baseline = (number->height() - fm.height()) / 2 + fm.ascent();
          EXPECT_GE(baseline + digits.top(), 0) << points;
          EXPECT_LE(baseline + digits.bottom(), number->height()) << points;
          if (points == usual.pointSize()) {
            EXPECT_EQ(number->height(), fm.height());
          }
        },
        {.closeWith = QStringLiteral("Close")});
  }
  EXPECT_FALSE(watchdog.fired());
}

}  // namespace

// The window on a 1366x768 screen, the size of many learners' laptops: a child run of this
// program on an offscreen screen of that size (a program has one set of screens for its run).
TEST(MultiChoiceScreen, WholeOnA1366x768ScreenWithItsButtonsInView) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString screens = folder.filePath(QStringLiteral("screens.json"));
  QFile file(screens);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"logicalBpi":96,"dpr":1}]})");
  file.close();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
  env.insert(QStringLiteral("LEXO_MULTICHOICE_SCREEN_CHILD"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MultiChoiceWindow.WholeOnTheScreenItOpensOn")});
  ASSERT_TRUE(child.waitForFinished(120000)) << "the child run did not end";
  const QString out = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}
