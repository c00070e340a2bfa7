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
#include "platform/sound/Sound.h"
#include "platform/window/Procedures.h"
#include "common/RecordSound.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTableView>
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
    procedures::undefine(QLatin1String(MNU_SoundMake::Procedure));
    if (sound::isRecording()) sound::stopRecording();
    sound::stopPlaying();
    test::endLearnerSession();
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
        EXPECT_TRUE(sound::recordingFile().endsWith(QStringLiteral("/MyLexo/Snd1XS2.wav"), Qt::CaseInsensitive))
            << sound::recordingFile().toStdString();
        EXPECT_EQ(indicator->picture(), common::recordingDotPicture());
        ASSERT_TRUE(test::waitForRecorded(300));
        click(w, QStringLiteral("BPLAYSOUND"));
        EXPECT_EQ(GLO.OnOffSwitch, 0);
        EXPECT_FALSE(sound::isRecording());
        EXPECT_EQ(indicator->picture(), common::restingDotPicture());
        EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/Snd1A2.wav"))) << sound::lastPlayed().toStdString();
        EXPECT_GT(test::readWav(tree.path(QStringLiteral("ZVQ_Main/MyLexo/Snd1XS2.wav"))).frames, 0);
        // So the next press records again, and the replay plays the learner's own take.
        click(w, QStringLiteral("BRECORDMYSOUND"));
        EXPECT_EQ(GLO.OnOffSwitch, 1);
        EXPECT_TRUE(sound::isRecording());
        ASSERT_TRUE(test::waitForRecorded(300));
        click(w, QStringLiteral("BRECORDMYSOUND"));
        EXPECT_EQ(GLO.OnOffSwitch, 0);
        click(w, QStringLiteral("BSAYSTUD"));
        EXPECT_TRUE(playedEndsWith(QStringLiteral("/MyLexo/Snd1XS2.wav"))) << sound::lastPlayed().toStdString();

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

}  // namespace
