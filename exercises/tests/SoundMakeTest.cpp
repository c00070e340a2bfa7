// The sound menu on the spoken demo tree: the real window called as the selection screen's
// "Sound" door calls it, the teacher's recordings played and the learner's own recorded on the
// test sound device.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/SoundTables.h"
#include "exercises/ExerciseProcedures.h"
#include "exercises/MNU_SoundMake.h"
#include "exercises/SoundLearnExercisesTest.h"
#include "exercises/SoundLearnExercisesWrite.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/sound/Sound.h"
#include "platform/window/Procedures.h"
#include "common/RecordSound.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::exercises;
using dictionary::GLO;

namespace {

using test::child;
using test::click;

class SoundMake : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen, test::DemoTreeKind::Spoken));
    registerExerciseProcedures();
    GLO.OnOffSwitch = 0;
    // As the selection screen's "Sound" door sets them.
    GLO.F_LexoSoundPractise = dictionary::soundPractiseFileName(GLO.LanguageLearn.str());
    GLO.F_LexoSoundLearn = dictionary::soundLearnFileName(GLO.LanguageLearn.str());
  }
  void TearDown() override {
    procedures::endAll();
    procedures::undefine(QLatin1String(MNU_SoundMake::Procedure));
    if (sound::isRecording()) sound::stopRecording();
    sound::stopPlaying();
    test::endLearnerSession();
  }
  // The windows of the exercises started so far, in the order they were started.
  static std::vector<QWidget*> exerciseWindows() {
    std::vector<QWidget*> found;
    for (WindowManager* m : procedures::running())
      if (m->procedureName().startsWith(QStringLiteral("SoundLearnExercises")) && m->window()) found.push_back(m->window());
    return found;
  }
  bool playedEndsWith(const QString& tail) {
    return sound::lastPlayed().endsWith(tail, Qt::CaseInsensitive);
  }

  test::DataTree tree;
  Context& ctx = Context::mainContext();
};

TEST_F(SoundMake, PlaysAndRecordsTheHighlightedSoundsFiles) {
  test::Watchdog watchdog;
  test::callAndDrive(
      ctx, QLatin1String(MNU_SoundMake::Procedure),
      [&](QWidget* w) {
        // The highlighted first row, not the last one loaded.
        EXPECT_EQ(GLO.SoundNumber, 1);
        click(w, QStringLiteral("BPLAYSOUND"));
        EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/Snd1A1.wav"))) << sound::lastPlayed().toStdString();
        click(w, QStringLiteral("BPLAYLINE"));
        EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/Snd1B1.wav"))) << sound::lastPlayed().toStdString();

        test::clickRow(child<QTableView>(w, QStringLiteral("Browse")), 1);
        EXPECT_EQ(GLO.SoundNumber, 2);

        // Record the sound, then play: the play ends the recording and frees the flag.
        auto* indicator = child<common::RecordIndicator>(w, QStringLiteral("IMAGERECORD1"));
        click(w, QStringLiteral("BRECORDMYSOUND"));
        EXPECT_EQ(GLO.OnOffSwitch, 1);
        EXPECT_TRUE(sound::isRecording());
        EXPECT_TRUE(sound::recordingFile().endsWith(QStringLiteral("/MyLexo/7/Snd1XS2.wav"), Qt::CaseInsensitive))
            << sound::recordingFile().toStdString();
        EXPECT_EQ(indicator->picture(), common::recordingDotPicture());
        ASSERT_TRUE(test::waitForRecorded(300));
        click(w, QStringLiteral("BPLAYSOUND"));
        EXPECT_EQ(GLO.OnOffSwitch, 0);
        EXPECT_FALSE(sound::isRecording());
        EXPECT_EQ(indicator->picture(), common::restingDotPicture());
        EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/Snd1A2.wav"))) << sound::lastPlayed().toStdString();
        EXPECT_GT(test::readWav(tree.path(QStringLiteral("ZVQ_Main/MyLexo/7/Snd1XS2.wav"))).frames, 0);
        // So the next press records again, and the replay plays the learner's own take.
        click(w, QStringLiteral("BRECORDMYSOUND"));
        EXPECT_EQ(GLO.OnOffSwitch, 1);
        EXPECT_TRUE(sound::isRecording());
        ASSERT_TRUE(test::waitForRecorded(300));
        click(w, QStringLiteral("BRECORDMYSOUND"));
        EXPECT_EQ(GLO.OnOffSwitch, 0);
        click(w, QStringLiteral("BSAYSTUD"));
        EXPECT_TRUE(playedEndsWith(QStringLiteral("/MyLexo/7/Snd1XS2.wav"))) << sound::lastPlayed().toStdString();

        // The filter switch is handed to the exercises.
        click(w, QStringLiteral("GLO:FILTERON"));
        EXPECT_EQ(GLO.FilterOn, 0);

        // By sound: the learner's own recording buttons of the number tab are gone.
        test::clickTab(child<QTabBar>(w, QStringLiteral("CurrentTab")), 1);
        EXPECT_FALSE(child<QWidget>(w, QStringLiteral("BRECORDMYSOUND"))->isVisible());
        EXPECT_FALSE(child<QWidget>(w, QStringLiteral("SHOWHOMELANGUAGE"))->isVisible());
        EXPECT_TRUE(child<QWidget>(w, QStringLiteral("BRECORDMYLINE"))->isVisible());

        // A recording still running when the window closes ends with it.
        click(w, QStringLiteral("BRECORDMYLINE"));
        EXPECT_EQ(GLO.OnOffSwitch, 1);
        ASSERT_TRUE(test::waitForRecorded(300));
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_FALSE(sound::isRecording());
}

// Record pressed on a device that gives nothing, then another button while the take waits for it:
// the take is given up and the learner told, and then the press does what it was for.  Play
// plays its sound (stop any recording, then play); Record pressed again was the stop alone.
TEST_F(SoundMake, APressWhileATakeWaitsForASilentDeviceGivesItUpAndThenActs) {
  test::QuietSource quiet;
  ASSERT_TRUE(quiet.problem().isEmpty()) << quiet.problem().toStdString();
  test::Watchdog watchdog;
  test::callAndDrive(
      ctx, QLatin1String(MNU_SoundMake::Procedure),
      [&](QWidget* w) {
        const struct {
          const char* pressed;
          const char* plays;  // nullptr: nothing plays and no take starts
        } cases[] = {
            {"BPLAYSOUND", "/LexoData/Snd1A1.wav"},
            {"BPLAYLINE", "/LexoData/Snd1B1.wav"},
            {"BRECORDMYSOUND", nullptr},
        };
        auto* record = child<QPushButton>(w, QStringLiteral("BRECORDMYSOUND"));
        for (const auto& c : cases) {
          SCOPED_TRACE(c.pressed);
          quiet.suspend();
          test::MessageBoxWatcher boxes;
          QStringList played;
          const QMetaObject::Connection heard =
              QObject::connect(&sound::playReporter(), &sound::PlayReporter::started, [&](const QString& f) { played << f; });
          // The other press comes as soon as events run again after Record's.
          QMetaObject::Connection second;
          second = QObject::connect(record, &QPushButton::pressed, record, [&] {
            QObject::disconnect(second);
            QTimer::singleShot(0, w, [w, &c] { QTest::mouseClick(child<QPushButton>(w, QLatin1String(c.pressed)), Qt::LeftButton); });
          });
          QTest::mouseClick(record, Qt::LeftButton);
          QObject::disconnect(second);
          EXPECT_EQ(boxes.ids(), std::vector<int>{msg::RecordingNotStarted});
          if (c.plays) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !played.isEmpty(); }, 5000)) << "the press was lost";
            EXPECT_TRUE(played.size() == 1 && played[0].endsWith(QLatin1String(c.plays), Qt::CaseInsensitive))
                << played.join(QLatin1Char(' ')).toStdString();
          } else {
            test::runQueuedEvents();
            EXPECT_TRUE(played.isEmpty()) << played.join(QLatin1Char(' ')).toStdString();
          }
          QObject::disconnect(heard);
          EXPECT_FALSE(sound::isRecording()) << "no take was started by the press";
          EXPECT_EQ(GLO.OnOffSwitch, 0);
          EXPECT_EQ(boxes.ids().size(), 1u) << "the failure is told once";
          quiet.resume();
          EXPECT_TRUE(QTest::qWaitFor([&] { return quiet.streams() == 0; }, 10000)) << "the device is let go";
          sound::stopPlaying();
        }
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
}

// The exercises the menu starts open centred, never one exactly over another, and list what the
// menu chooses at their next refill: another sound, or the filter switched off.
TEST_F(SoundMake, ExercisesOpenApartAndFollowTheMenusChoice) {
  test::Watchdog watchdog;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 4; };
  auto at = [](QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); };
  test::callAndDrive(
      ctx, QLatin1String(MNU_SoundMake::Procedure),
      [&](QWidget* menu) {
        EXPECT_TRUE(near(test::centreWithFrame(menu), area.center())) << at(test::centreWithFrame(menu));
        EXPECT_EQ(GLO.SoundNumber, 1);
        click(menu, QStringLiteral("BLEARNW"));
        click(menu, QStringLiteral("BTESTL"));
        click(menu, QStringLiteral("BLEARNW"));  // a second of the same kind
        const std::vector<QWidget*> windows = exerciseWindows();
        ASSERT_EQ(windows.size(), 3u);
        EXPECT_TRUE(near(test::centreWithFrame(windows[0]), area.center())) << at(test::centreWithFrame(windows[0]));
        for (size_t i = 0; i < windows.size(); ++i) {
          EXPECT_TRUE(windows[i]->isVisible());
          EXPECT_TRUE(area.contains(windows[i]->frameGeometry())) << i;
          for (size_t j = i + 1; j < windows.size(); ++j) {
            EXPECT_FALSE(near(windows[i]->pos(), windows[j]->pos())) << i << " and " << j << " at " << at(windows[j]->pos());
            EXPECT_FALSE(near(windows[i]->geometry().center(), windows[j]->geometry().center())) << i << " and " << j;
          }
        }

        QWidget* write = windows[0];
        auto shownSound = [write] { return test::shownText(write, QStringLiteral("VOCL:REFNO")); };
        auto rows = [write] { return child<QTableView>(write, QStringLiteral("Browse"))->model()->rowCount(); };
        auto tab = [write](int index) { test::clickTab(child<QTabBar>(write, QStringLiteral("CurrentTab")), index); };
        EXPECT_EQ(shownSound(), QStringLiteral("1"));
        const int soundOne = rows();
        // Another sound in the menu: the open list stays until it is filled again.
        test::clickRow(child<QTableView>(menu, QStringLiteral("Browse")), 1);
        ASSERT_EQ(GLO.SoundNumber, 2);
        EXPECT_EQ(shownSound(), QStringLiteral("1"));
        EXPECT_EQ(rows(), soundOne);
        tab(2);  // "Alpha"
        EXPECT_EQ(shownSound(), QStringLiteral("2"));
        EXPECT_GT(rows(), 0);
        tab(1);  // "ALL"
        const int all = rows();
        EXPECT_GT(all, soundOne);
        // The filter off in the menu: the filtered tab lists every sentence.
        click(menu, QStringLiteral("GLO:FILTERON"));
        ASSERT_EQ(GLO.FilterOn, 0);
        tab(0);  // "Numeric"
        EXPECT_EQ(rows(), all);

        for (QWidget* w : windows) w->close();
        EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 3000));
      },
      {.closeWith = QStringLiteral("Close")});
  EXPECT_FALSE(watchdog.fired());
}

}  // namespace
