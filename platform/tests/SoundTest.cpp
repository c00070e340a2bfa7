// The sound library against the real devices (a private sound server with a null sink and a
// source that hears it under scripts/test): playing, waiting, the default sound, recording.
#include "TestSupport.h"
#include "WindowDriving.h"

#include "platform/sound/Sound.h"
#include "platform/sound/SoundTesting.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

namespace lexo::sound {
namespace {

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    LEXO_NEEDS_AUDIO();
    stopPlaying();
  }
  void TearDown() override {
    if (isRecording()) stopRecording();
    setInputDeviceSource({});
    stopPlaying();
  }
  // Waits (bounded) until nothing plays.
  static bool waitUntilQuiet(int ms) {
    return QTest::qWaitFor([] { return !isPlaying(); }, ms);
  }
  test::DataTree tree;
};

TEST_F(Sound, PlayAndWaitReturnsWhenTheSoundHasEnded) {
  const QString file = tree.path("tone.wav");
  ASSERT_TRUE(test::writeToneWav(file, 900));
  ASSERT_EQ(lengthOf(file), 900);
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(playAndWait(file));
  const qint64 took = clock.elapsed();
  EXPECT_GE(took, 880) << "returned before the sound could have ended";
  EXPECT_LT(took, 900 + 3000 + 1500) << "the wait is bounded by the sound's length";
  EXPECT_FALSE(isPlaying());
}

TEST_F(Sound, PlayAndWaitReturnsAtOnceForAFileThatCannotBePlayed) {
  QFile text(tree.path("text.wav"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("this is no sound at all");
  text.close();
  QFile(tree.path("empty.wav")).open(QIODevice::WriteOnly);
  QDir(tree.root()).mkdir("folder.wav");
  for (const char* name : {"missing.wav", "text.wav", "empty.wav", "folder.wav", ""}) {
    SCOPED_TRACE(name);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(playAndWait(*name ? tree.path(name) : QString()));
    EXPECT_LT(clock.elapsed(), 300);
    EXPECT_FALSE(isPlaying()) << "no default sound while waiting";
  }
}

TEST_F(Sound, WhileWaitingWindowsRepaintButTakeNoInput) {
  const QString file = tree.path("tone.wav");
  ASSERT_TRUE(test::writeToneWav(file, 600));
  QPushButton button(QStringLiteral("Press"));
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
  bool timerRan = false;
  QTimer::singleShot(150, [&] {
    timerRan = true;
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Space);
    button.setText(QStringLiteral("Repainted"));
    button.repaint();
  });
  EXPECT_TRUE(playAndWait(file));
  EXPECT_TRUE(timerRan) << "the window's events go on while the sound plays";
  test::runQueuedEvents();
  EXPECT_EQ(clicks, 0) << "a press during the sound is dropped, not run afterwards";
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Sound, AMissingOrBrokenFilePlaysTheDefaultSoundWithoutAnError) {
  test::MessageBoxWatcher boxes;
  QFile broken(tree.path("broken.wav"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("RIFF\x10\x00\x00\x00WAVEjunk", 16);
  broken.close();
  for (const QString& file : {tree.path("missing.wav"), tree.path("broken.wav"), QString()}) {
    SCOPED_TRACE(file.toStdString());
    play(file);
    EXPECT_TRUE(isPlaying());
    EXPECT_EQ(nowPlaying(), QLatin1String(DefaultSoundName));
    EXPECT_TRUE(waitUntilQuiet(4000)) << "the default sound ends by itself";
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Sound, ANewSoundCutsOffTheOneStillPlaying) {
  const QString longer = tree.path("long.wav");
  const QString shorter = tree.path("short.wav");
  ASSERT_TRUE(test::writeToneWav(longer, 5000));
  ASSERT_TRUE(test::writeToneWav(shorter, 300, 660));
  play(longer);
  EXPECT_EQ(nowPlaying(), QFileInfo(longer).absoluteFilePath());
  QTest::qWait(100);
  QElapsedTimer clock;
  clock.start();
  play(shorter);
  EXPECT_EQ(nowPlaying(), QFileInfo(shorter).absoluteFilePath());
  EXPECT_TRUE(waitUntilQuiet(3000));
  EXPECT_LT(clock.elapsed(), 3000) << "the long sound did not go on after the short one";

  // A waiting playback cut off by a new sound returns then.
  QTimer::singleShot(200, [&] { play(shorter); });
  clock.restart();
  EXPECT_TRUE(playAndWait(longer));
  EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(Sound, ThePlayerTellsWhatItStartedInOrderAndKeepsTheLast) {
  const QString first = tree.path("first.wav");
  const QString second = tree.path("second.wav");
  ASSERT_TRUE(test::writeToneWav(first, 80));
  ASSERT_TRUE(test::writeToneWav(second, 80, 660));
  QStringList told;
  const QMetaObject::Connection watch =
      QObject::connect(&playReporter(), &PlayReporter::started, [&](const QString& file) { told << file; });
  EXPECT_TRUE(playAndWait(first));
  EXPECT_FALSE(playAndWait(tree.path("missing.wav")));  // nothing started
  play(tree.path("missing.wav"));                       // the default sound
  play(second);
  EXPECT_TRUE(waitUntilQuiet(4000));
  QObject::disconnect(watch);
  EXPECT_EQ(told, (QStringList{QFileInfo(first).absoluteFilePath(), QLatin1String(DefaultSoundName),
                               QFileInfo(second).absoluteFilePath()}));
  EXPECT_EQ(lastPlayed(), QFileInfo(second).absoluteFilePath()) << "kept after the sound has ended";
  EXPECT_TRUE(nowPlaying().isEmpty());
}

TEST_F(Sound, ARecordingIsAValidWavThatHoldsWhatWasHeardAndReplays) {
  const QString target = tree.path("MyLexo/D1AA1.wav");  // the folder does not exist yet
  const QString tone = tree.path("tone.wav");
  ASSERT_TRUE(test::writeToneWav(tone, 700));
  QString why;
  ASSERT_TRUE(startRecording(target, &why)) << why.toStdString();
  EXPECT_TRUE(isRecording());
  EXPECT_EQ(recordingFile(), QFileInfo(target).absoluteFilePath());
  EXPECT_FALSE(QFile::exists(target)) << "the file appears only when it is finished";
  ASSERT_TRUE(test::waitForRecorded(100)) << "the device delivers";
  EXPECT_TRUE(playAndWait(tone));
  ASSERT_TRUE(test::waitForRecorded(900));
  ASSERT_TRUE(stopRecording(&why)) << why.toStdString();
  EXPECT_FALSE(isRecording());

  const test::WavFacts facts = test::readWav(target);
  ASSERT_GT(facts.frames, 0) << "a readable wav with sound in it";
  EXPECT_EQ(facts.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
  EXPECT_EQ(facts.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
  EXPECT_GE(facts.milliseconds(), 900);
  EXPECT_GT(facts.peak, 2000) << "the tone played meanwhile was recorded";
  EXPECT_EQ(QDir(tree.path("MyLexo")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AA1.wav"})
      << "no temporary file is left";
  EXPECT_TRUE(playAndWait(target)) << "the recording replays";
}

// The window shows the recording dot as soon as the start returns, and the learner speaks: the
// device must be delivering by then, or the first words are lost.
TEST_F(Sound, AStartReturnsOnlyOnceTheDeviceDelivers) {
  for (int press = 0; press < 3; ++press) {
    SCOPED_TRACE(press);
    const QString target = tree.path(QStringLiteral("take%1.wav").arg(press));
    QString why;
    ASSERT_TRUE(startRecording(target, &why)) << why.toStdString();
    EXPECT_GT(recordedMilliseconds(), 0) << "the take holds sound from the moment the start returned";
    ASSERT_TRUE(stopRecording(&why)) << "a stop right after the start keeps what came: " << why.toStdString();
    EXPECT_GT(test::readWav(target).frames, 0);
  }
}

TEST_F(Sound, TheFileNamedAtTheStartIsFinishedAndReplacesTheOldOne) {
  ASSERT_TRUE(QDir(tree.root()).mkpath("ZVQ_Main/MyLexo"));
  QFile old(tree.path("ZVQ_Main/MyLexo/12XA3.wav"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an old recording that is not even a wav");
  old.close();
  EXPECT_EQ(VURECORDWAV(1, QStringLiteral("C:\\ZVQ_Main\\MyLexo\\12XA3.wav")), 1);
  ASSERT_TRUE(test::waitForRecorded(300));
  EXPECT_EQ(VURECORDWAV(0, QStringLiteral("C:\\ZVQ_Main\\MyLexo\\OtherName.wav")), 1);
  EXPECT_GT(test::readWav(tree.path("ZVQ_Main/MyLexo/12XA3.wav")).frames, 0);
  EXPECT_FALSE(QFile::exists(tree.path("ZVQ_Main/MyLexo/OtherName.wav")));
  EXPECT_EQ(VURECORDWAV(0, QStringLiteral("C:\\ZVQ_Main\\MyLexo\\12XA3.wav")), 0) << "nothing runs to stop";
}

TEST_F(Sound, ARecordingWithoutASampleKeepsTheEarlierTakeAndATakeGetsTheUmasksPermissions) {
  ASSERT_TRUE(QDir(tree.root()).mkpath("MyLexo"));
  const QString take = tree.path("MyLexo/D1AA1.wav");
  ASSERT_TRUE(test::writeToneWav(take, 500));
  long long before = test::readWav(take).frames;
  // Fast double presses: a stop that comes before the device delivered anything keeps the earlier
  // take; one that caught a little sound replaces it with that.  Never with an empty file.
  QString why;
  int kept = 0;
  for (int press = 0; press < 8; ++press) {
    ASSERT_TRUE(startRecording(take, &why)) << why.toStdString();
    if (!stopRecording(&why)) {
      ++kept;
      EXPECT_TRUE(why.contains("nothing was recorded")) << why.toStdString();
      EXPECT_EQ(test::readWav(take).frames, before) << "the earlier take is kept";
    } else {
      before = test::readWav(take).frames;
    }
    EXPECT_GT(test::readWav(take).frames, 0) << "press " << press;
    EXPECT_EQ(QDir(tree.path("MyLexo")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AA1.wav"});
  }
  RecordProperty("pressesThatCaughtNothing", kept);

  const mode_t saved = ::umask(0022);
  const QString fresh = tree.path("MyLexo/D1AA2.wav");
  ASSERT_TRUE(startRecording(fresh, &why)) << why.toStdString();
  ASSERT_TRUE(test::waitForRecorded(100));
  ASSERT_TRUE(stopRecording(&why)) << why.toStdString();
  ::umask(saved);
  struct stat facts {};
  ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0644u) << "readable by the other learners of the machine";
}

TEST_F(Sound, ARecordingThatCannotStartLeavesNothingBehind) {
  setInputDeviceSource([] { return QAudioDevice(); });
  QString why;
  EXPECT_FALSE(startRecording(tree.path("MyLexo/x.wav"), &why));
  EXPECT_TRUE(why.contains("no recording device")) << why.toStdString();
  EXPECT_FALSE(isRecording());
  EXPECT_TRUE(QDir(tree.path("MyLexo")).entryList(QDir::Files | QDir::Hidden).isEmpty());
  setInputDeviceSource({});

  QFile blocker(tree.path("NotAFolder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(startRecording(tree.path("NotAFolder/x.wav"), &why));
  EXPECT_TRUE(why.contains("could not be created")) << why.toStdString();
  EXPECT_FALSE(isRecording());
}

// The child half of the next test: plays a short sound, stops it just as it starts (the sound
// server still telling about it) and ends, failing on purpose when asked to.
TEST(SoundAtTheEnd, PlayingChild) {
  const QByteArray wanted = qgetenv("LEXO_SOUND_END_CHILD");
  if (wanted.isEmpty()) GTEST_SKIP() << "runs only as the child of SoundAtTheEnd.AProcessThatPlayedEndsWithItsOwnStatus";
  const QString file = QString::fromLocal8Bit(qgetenv("LEXO_SOUND_END_FILE"));
  play(file);
  stopPlaying();
  play(file);
  if (wanted == "fail") ADD_FAILURE() << "failing on purpose";
}

// A process that played sounds ends with the status it ends with, never by a signal, and its
// output reaches the end.
TEST(SoundAtTheEnd, AProcessThatPlayedEndsWithItsOwnStatus) {
  LEXO_NEEDS_AUDIO();
  test::DataTree tree;
  const QString file = tree.path("tone.wav");
  ASSERT_TRUE(test::writeToneWav(file, 300));
  for (int round = 0; round < 6; ++round) {
    const bool fails = round % 2 == 1;
    SCOPED_TRACE(fails ? "a failing child" : "a passing child");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LEXO_SOUND_END_CHILD", fails ? "fail" : "pass");
    env.insert("LEXO_SOUND_END_FILE", file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SoundAtTheEnd.PlayingChild"});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), fails ? 1 : 0) << out.toStdString();
    EXPECT_TRUE(out.contains(fails ? "[  FAILED  ] 1 test" : "[  PASSED  ] 1 test")) << out.toStdString();
  }
}

}  // namespace
}  // namespace lexo::sound
