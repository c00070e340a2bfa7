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
#include <QFileInfo>
#include <QMediaDevices>
#include <QtEndian>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace lexo::sound {
namespace {

// These tests drive the sound library through its free functions against real audio devices. Its
// player and recorder state is shared by the whole process, so the fixture brings playing,
// recording and the input device back to rest around each test. For tests that must hear the
// result, OwnSink gives player and recorder a private sink and source, and hear() records while a
// file plays, then measures the take. Small helpers write the tone files, odd formats included.
// The last two tests work without the fixture: one starts this same test program again, with the
// other as its only test.
class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    LEXO_NEEDS_AUDIO();
    stopPlaying();
  }
  // A failed ASSERT leaves the test body at once, perhaps in the middle of a take or with a
  // substitute input device set, so both are undone here. The recording is stopped before its
  // device source is reset.
  void TearDown() override {
    if (isRecording()) stopRecording();
    setInputDeviceSource({});
    stopPlaying();
  }
  // Waits (bounded) until nothing plays.
  static bool waitUntilQuiet(int ms) {
    // qWaitFor keeps the event loop running while it polls. It returns as soon as nothing plays,
    // or false once the milliseconds are used up.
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
  // The 20 ms below the tone's 900 allow for timer rounding. The upper limit on the next line
  // comes to 5400 ms.
  EXPECT_GE(took, 880) << "returned before the sound could have ended";
  EXPECT_LT(took, 900 + 3000 + 1500) << "the wait is bounded by the sound's length";
  EXPECT_FALSE(isPlaying());
}

TEST_F(Sound, PlayAndWaitReturnsAtOnceForAFileThatCannotBePlayed) {
  QFile text(tree.path("text.wav"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("this is no sound at all");
  text.close();
  // The unnamed QFile is closed and destroyed at the end of this statement, which leaves an empty
  // file on disk.
  QFile(tree.path("empty.wav")).open(QIODevice::WriteOnly);
  QDir(tree.root()).mkdir("folder.wav");
  for (const char* name : {"missing.wav", "text.wav", "empty.wav", "folder.wav", ""}) {
    SCOPED_TRACE(name);
    QElapsedTimer clock;
    clock.start();
    // The empty name stands for a null QString instead of a path in the tree, so a call without
    // any file name is covered as well.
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
  // The timer is due 150 ms into a 600 ms tone, so it can only run in time if playAndWait handles
  // events while it waits. The click and the key press therefore reach the button in the middle of
  // the wait.
  QTimer::singleShot(150, [&] {
    timerRan = true;
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Space);
    button.setText(QStringLiteral("Repainted"));
    button.repaint();
  });
  EXPECT_TRUE(playAndWait(file));
  EXPECT_TRUE(timerRan) << "the window's events go on while the sound plays";
  // Input that was merely held back would be delivered here, before the count is checked. The
  // click after that shows the button takes input again, so the zero does not come from a dead
  // button.
  test::runQueuedEvents();
  EXPECT_EQ(clicks, 0) << "a press during the sound is dropped, not run afterwards";
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Sound, AMissingOrBrokenFilePlaysTheDefaultSoundWithoutAnError) {
  test::MessageBoxWatcher boxes;
  QFile broken(tree.path("broken.wav"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The length is given because the text holds NUL bytes: 4 for RIFF, 4 for the size, 4 for WAVE
  // and 4 of junk make 16. The file starts like a wav but has neither a format nor a data chunk.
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

// A sink of the test's own, with a recording source that hears it, which the player plays to and
// the recorder records from while this lives: what is heard is this test's sound alone, though
// other tests play to the shared sink meanwhile.
class OwnSink {
 public:
  // Loads the two modules, waits until Qt lists both devices, then hands them to the player and
  // the recorder. A constructor cannot use ASSERT, so a failure is left in problem_, which the
  // test must check before it relies on the devices.
  OwnSink() {
    // The process id keeps the names apart when several test processes run at once: process 4711
    // gets lexo_own_sink_4711.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    sink_ = QStringLiteral("lexo_own_sink_") + pid;
    source_ = QStringLiteral("lexo_own_ear_") + pid;
    // On success pactl prints the index of the loaded module, which the destructor needs for
    // unloading it.
    modules_ << pactl({"load-module", "module-null-sink", "sink_name=" + sink_, "sink_properties=device.description=LexoOwnSink"});
    // This must come second, since the source takes the monitor of the sink just loaded as its
    // master.
    modules_ << pactl({"load-module", "module-remap-source", "master=" + sink_ + ".monitor", "source_name=" + source_,
                       "source_properties=device.description=LexoOwnEar"});
    // A failed pactl call gives an empty string. The constructor still returns normally, so the
    // destructor runs and unloads whichever module did load.
    if (modules_.contains(QString())) {
      problem_ = QStringLiteral("the test's own sink could not be loaded");
      return;
    }
    // New devices show up in Qt's lists a while after pactl returns, hence the wait of up to 10
    // seconds. Its result is dropped because the null checks below decide, and they also tell
    // which case it was.
    QAudioDevice output, input;
    (void)QTest::qWaitFor(
        [&] {
          for (const QAudioDevice& d : QMediaDevices::audioOutputs())
            if (d.id() == sink_.toUtf8()) output = d;
          for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.id() == source_.toUtf8()) input = d;
          return !output.isNull() && !input.isNull();
        },
        10000);
    if (output.isNull() || input.isNull()) {
      problem_ = QStringLiteral("the test's own sink did not appear among the devices");
      return;
    }
    // The devices are captured by value, as the lambdas are called long after these locals are
    // gone.
    setOutputDeviceSource([output] { return output; });
    setInputDeviceSource([input] { return input; });
  }
  // The player and recorder are turned back to the usual devices before the private ones vanish.
  // The modules then go in reverse order, the source before the sink it listens to, and empty
  // entries from failed loads are skipped.
  ~OwnSink() {
    setOutputDeviceSource({});
    setInputDeviceSource({});
    for (auto it = modules_.crbegin(); it != modules_.crend(); ++it)
      if (!it->isEmpty()) pactl({"unload-module", *it});
  }
  const QString& problem() const { return problem_; }

 private:
  // Returns the trimmed output, or a null string when pactl is not installed, takes over 10
  // seconds, crashes or exits with an error.
  static QString pactl(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("pactl"), arguments);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  QString sink_, source_, problem_;
  QStringList modules_;
};

// What the player's own sink heard of a sound played while recording from it.
struct Heard {
  QString started;      // what the player said it started
  int onsetMs = -1;     // from the start's report to the first loud sample, -1 when none came
  int peak = 0;
};

// Plays the file while recording into take, then reads the take back for its onset and peak. When
// the recording cannot start, the take cannot be opened or no start was reported, the fields not
// yet measured keep their defaults, so an onset of -1 tells the caller that nothing was heard.
Heard hear(const QString& file, const QString& take) {
  Heard heard;
  QString why;
  if (!startRecording(take, &why)) {
    ADD_FAILURE() << why.toStdString();
    return heard;
  }
  EXPECT_TRUE(test::waitForRecorded(150)) << "a little quiet before the sound";
  qint64 startedAt = -1;
  // The start is noted as a position in the take, not as clock time, so it can be compared
  // directly with sample positions later. The lambda refers to locals of this function and the
  // reporter outlives them, so it must be disconnected before returning.
  const QMetaObject::Connection watch = QObject::connect(&playReporter(), &PlayReporter::started, [&](const QString& f) {
    heard.started = f;
    startedAt = recordedMilliseconds();
  });
  play(file);
  QObject::disconnect(watch);
  EXPECT_TRUE(QTest::qWaitFor([] { return !isPlaying(); }, 10000));
  // waitForRecorded takes the total length of the take, so the present length is added to get 400
  // ms more. They catch the tail of the sound that is still on its way from the sink to the
  // recorder.
  EXPECT_TRUE(test::waitForRecorded(int(recordedMilliseconds()) + 400)) << "the sound's end heard whole";
  EXPECT_TRUE(stopRecording(&why)) << why.toStdString();
  // libsndfile expects a zeroed SF_INFO when it opens a file for reading, and fills it in itself.
  SF_INFO info{};
  SNDFILE* recorded = sf_open(QFile::encodeName(take).constData(), SFM_READ, &info);
  if (!recorded || startedAt < 0) {
    if (recorded) sf_close(recorded);
    return heard;
  }
  // Samples of the channels are interleaved, so the buffer holds frames times channels, while
  // sf_readf_short counts in frames.
  std::vector<short> samples(size_t(info.frames * info.channels));
  sf_readf_short(recorded, samples.data(), info.frames);
  sf_close(recorded);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Widened to int first, because the absolute value of -32768 does not fit in a short.
    const int level = std::abs(int(samples[i]));
    heard.peak = std::max(heard.peak, level);
    // Only the first sample above 1500 sets the onset. Dividing by the channels turns the sample
    // index into a frame: in stereo at 48000 Hz, index 19200 is frame 9600, or 200 ms, and with a
    // start reported at 160 ms the onset is 40.
    if (heard.onsetMs < 0 && level > 1500) heard.onsetMs = int(qint64(i / size_t(info.channels)) * 1000 / info.samplerate - startedAt);
  }
  QFile::remove(take);
  return heard;
}

// A tone of the given length in a libsndfile format; false when it cannot be written.
bool writeToneAs(const QString& localPath, int format, int milliseconds) {
  constexpr int rate = 22050;
  // Multiplied before dividing to keep whole-number precision: 700 ms give 15435 frames. A length
  // of 0 gives no frames and so a file with a header alone, which a test below makes use of.
  const sf_count_t frames = sf_count_t(milliseconds) * rate / 1000;
  std::vector<float> samples(static_cast<size_t>(frames));
  // An amplitude of 0.3 is about 9830 in 16-bit samples, well above the peak of 4000 that the
  // tests ask for.
  for (sf_count_t i = 0; i < frames; ++i) samples[size_t(i)] = float(0.3 * std::sin(2 * std::numbers::pi * 523.0 * double(i) / rate));
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_WRITE, &info);
  if (!file) return false;
  const bool written = sf_writef_float(file, samples.data(), frames) == frames;
  // sf_close stands first so that the file is closed even after a short write. It also reports
  // errors that only show when the header is finished.
  return sf_close(file) == 0 && written;
}

// The file with a LIST/INFO chunk (as sound editors write their name and comments) put before
// its "data" chunk.
bool putListChunkBeforeData(const QString& localPath) {
  QFile f(localPath);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = f.readAll();
  f.close();
  // The search starts behind the 12 bytes of RIFF, size and WAVE. The new chunk goes in exactly
  // where the data chunk's name begins.
  const qsizetype data = bytes.indexOf("data", 12);
  if (data < 0) return false;
  // Each entry is a name, a little-endian length and its text: 14 bytes for the first, with two
  // NULs, and 6 for the second. Both lengths are even, so no padding byte is needed. With the
  // leading INFO the body is 4 + 22 + 14 = 40 bytes.
  QByteArray info = QByteArrayLiteral("INFO") + QByteArrayLiteral("ISFT") + QByteArray("\x0e\x00\x00\x00", 4) +
                    QByteArray("Sound Editor\0\0", 14) + QByteArrayLiteral("ICMT") + QByteArray("\x06\x00\x00\x00", 4) +
                    QByteArray("a take", 6);
  QByteArray list = QByteArrayLiteral("LIST") + QByteArray(4, '\0') + info;
  // The length field counts the body only, here 40, and not the 8 bytes of chunk name and length.
  qToLittleEndian<quint32>(quint32(info.size()), list.data() + 4);
  bytes.insert(data, list);
  // The RIFF size covers everything after its own first 8 bytes. It has to be written again after
  // the insertion, which made the file 48 bytes longer.
  qToLittleEndian<quint32>(quint32(bytes.size() - 8), bytes.data() + 4);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Every .wav a sound editor writes plays at once and is heard (a floating-point one was silence),
// as the plain 16-bit file does; one that cannot be read plays the default sound.
TEST_F(Sound, EveryWavASoundEditorWritesIsHeardAtOnceAndAnUnreadableOnePlaysTheDefaultSound) {
  OwnSink own;
  ASSERT_TRUE(own.problem().isEmpty()) << own.problem().toStdString();
  const struct {
    const char* name;
    int format;  // 0: written by hand below
    bool list = false;
  } cases[] = {
      {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"float32.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
      {"float64.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE},
      {"int32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32},
      {"int32x.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_32},
      {"int24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24},
      {"msadpcm.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM},
      {"list.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
  };
  // The onset of the first case, plain 16-bit PCM, becomes the yardstick for the others, so that
  // case must stay first in the table.
  int reference = -1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = tree.path(QLatin1String(c.name));
    ASSERT_TRUE(writeToneAs(file, c.format, 700));
    if (c.list) {
      ASSERT_TRUE(putListChunkBeforeData(file));
    }
    EXPECT_NEAR(lengthOf(file), 700, 50);  // MS ADPCM fills its last block
    const Heard heard = hear(file, tree.path(QStringLiteral("heard.wav")));
    EXPECT_EQ(heard.started, QFileInfo(file).absoluteFilePath()) << "the file itself, not the default sound";
    EXPECT_GT(heard.peak, 4000) << "heard, not silence";
    // This has to end the test: an onset of -1 would pass the lateness check below and would leave
    // the reference unset.
    ASSERT_GE(heard.onsetMs, 0) << "nothing was heard";
    if (reference < 0) reference = heard.onsetMs;
    EXPECT_LT(heard.onsetMs, reference + 250) << "started late: " << heard.onsetMs << " ms against " << reference
                                              << " ms for 16-bit PCM";
  }

  // Files that look like sounds but cannot be read: the default sound, as for a missing one.
  QFile headerOnly(tree.path("headeronly.wav"));
  ASSERT_TRUE(writeToneAs(headerOnly.fileName(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0));
  QFile cut(tree.path("cut.wav"));
  ASSERT_TRUE(writeToneAs(cut.fileName(), SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 700));
  // Forty bytes are fewer than even the 44-byte header of a plain PCM wav, so no sample data is
  // left.
  ASSERT_TRUE(cut.resize(40));
  for (const QString& file : {headerOnly.fileName(), cut.fileName()}) {
    SCOPED_TRACE(file.toStdString());
    const Heard heard = hear(file, tree.path(QStringLiteral("heard.wav")));
    EXPECT_EQ(heard.started, QLatin1String(DefaultSoundName));
    EXPECT_GT(heard.peak, 4000) << "the default sound is heard";
  }
}

TEST_F(Sound, ANewSoundCutsOffTheOneStillPlaying) {
  const QString longer = tree.path("long.wav");
  const QString shorter = tree.path("short.wav");
  ASSERT_TRUE(test::writeToneWav(longer, 5000));
  ASSERT_TRUE(test::writeToneWav(shorter, 300, 660));
  play(longer);
  EXPECT_EQ(nowPlaying(), QFileInfo(longer).absoluteFilePath());
  QElapsedTimer clock;
  clock.start();
  play(shorter);
  EXPECT_EQ(nowPlaying(), QFileInfo(shorter).absoluteFilePath());
  EXPECT_TRUE(waitUntilQuiet(3000));
  // The long sound alone would last 5000 ms, so quiet within 3000 shows that it was cut off and
  // did not resume.
  EXPECT_LT(clock.elapsed(), 3000) << "the long sound did not go on after the short one";

  // A waiting playback cut off by a new sound returns then.
  QTimer::singleShot(200, [&] { play(shorter); });
  // The timer set above fires inside playAndWait, about 200 ms into the long sound. The wait still
  // returns true, since its sound did start, and the limit of 2000 ms lies far below the 5000 of a
  // full playback.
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
  // Four calls give three entries, because playAndWait on a missing file starts nothing, while
  // play falls back to the default sound. That one is listed although the second file cut it off.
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
  // The 900 ms are the length of the whole take, with the 100 before the tone included, which is
  // why the finished file must hold at least as much.
  ASSERT_TRUE(test::waitForRecorded(900));
  ASSERT_TRUE(stopRecording(&why)) << why.toStdString();
  EXPECT_FALSE(isRecording());

  const test::WavFacts facts = test::readWav(target);
  ASSERT_GT(facts.frames, 0) << "a readable wav with sound in it";
  EXPECT_EQ(facts.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
  EXPECT_EQ(facts.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
  EXPECT_GE(facts.milliseconds(), 900);
  EXPECT_GT(facts.peak, 2000) << "the tone played meanwhile was recorded";
  // Hidden files are listed too, so a leftover temporary file with a leading dot would be noticed.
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
    // Checked with no wait in between: a start that returned before the first samples came would
    // show 0 here.
    EXPECT_GT(recordedMilliseconds(), 0) << "the take holds sound from the moment the start returned";
    ASSERT_TRUE(stopRecording(&why)) << "a stop right after the start keeps what came: " << why.toStdString();
    EXPECT_GT(test::readWav(target).frames, 0);
  }
}

TEST_F(Sound, TheFileNamedAtTheStartIsFinishedAndReplacesTheOldOne) {
  ASSERT_TRUE(QDir(tree.root()).mkpath("ZVQ_Main/MyLexo"));
  QFile old(tree.path("ZVQ_Main/MyLexo/12XA3.wav"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The old content is no wav at all, so finding frames in the file afterwards proves that it was
  // replaced.
  old.write("an old recording that is not even a wav");
  old.close();
  EXPECT_EQ(VURECORDWAV(1, QStringLiteral("C:\\ZVQ_Main\\MyLexo\\12XA3.wav")), 1);
  ASSERT_TRUE(test::waitForRecorded(300));
  // The name given when stopping differs on purpose: the take must still go to the file named at
  // the start.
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
    // Whether a sample arrives between start and stop depends on the device's timing, so both
    // outcomes are accepted and each has its own check. After a take that caught something, its
    // frame count becomes the one the next empty press must preserve.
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
  // Goes into the test report only and decides nothing, as the count varies from run to run.
  RecordProperty("pressesThatCaughtNothing", kept);

  // The umask belongs to the whole process, so the old one is kept and put back. With 0022 an
  // ordinary new file, 0666, comes out as 0644; a take left with a temporary file's owner-only
  // 0600 would fail the check below.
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
  // A null QAudioDevice stands for a machine without any recording device.
  setInputDeviceSource([] { return QAudioDevice(); });
  QString why;
  EXPECT_FALSE(startRecording(tree.path("MyLexo/x.wav"), &why));
  EXPECT_TRUE(why.contains("no recording device")) << why.toStdString();
  EXPECT_FALSE(isRecording());
  EXPECT_TRUE(QDir(tree.path("MyLexo")).entryList(QDir::Files | QDir::Hidden).isEmpty());
  // The real device is back before the second half, so that the failure there comes from the
  // folder alone.
  setInputDeviceSource({});

  // A plain file sits where the recording's folder would have to be, so that folder cannot be
  // created.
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
  // Without the variable, as in an ordinary run of the whole suite, the test skips itself.
  const QByteArray wanted = qgetenv("LEXO_SOUND_END_CHILD");
  if (wanted.isEmpty()) GTEST_SKIP() << "runs only as the child of SoundAtTheEnd.AProcessThatPlayedEndsWithItsOwnStatus";
  const QString file = QString::fromLocal8Bit(qgetenv("LEXO_SOUND_END_FILE"));
  play(file);
  stopPlaying();
  play(file);
  // Nothing waits for the second play, so the process goes on to its end while that sound may
  // still be running.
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
    // Rounds 0, 2 and 4 pass and rounds 1, 3 and 5 fail, so both exit codes are tried three times.
    const bool fails = round % 2 == 1;
    SCOPED_TRACE(fails ? "a failing child" : "a passing child");
    QProcess child;
    // Starts from the parent's environment, so that the child finds the same sound server and
    // display settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LEXO_SOUND_END_CHILD", fails ? "fail" : "pass");
    env.insert("LEXO_SOUND_END_FILE", file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SoundAtTheEnd.PlayingChild"});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QByteArray out = child.readAllStandardOutput();
    // A child ended by a signal reports CrashExit here, whatever its tests said before.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), fails ? 1 : 0) << out.toStdString();
    // GoogleTest prints this summary at the very end, so finding it shows that the output was not
    // cut short. The count is 1 because the filter lets only the child test run.
    EXPECT_TRUE(out.contains(fails ? "[  FAILED  ] 1 test" : "[  PASSED  ] 1 test")) << out.toStdString();
  }
}

}  // namespace
}  // namespace lexo::sound
