// The record toggle and the playback every window shares: the one flag, the indicator, a start
// that fails, and a recording that belongs to the window that started it.
#include "TestSupport.h"
#include "WindowDriving.h"

#include "dictionary/Globals.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundTesting.h"
#include "platform/window/WindowManager.h"
#include "common/Leftovers.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"
#include "platform/paths/DataPaths.h"

#include <QAudioDevice>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>

namespace lexo::common {
namespace {

using dictionary::GLO;

// The resting dot under the data root the tests set up (drive C, ":\ZVQ_Main").
QString restingOnC() { return QStringLiteral("C:\\ZVQ_Main\\Icons\\Dot01.ico"); }

// A started window with a recording indicator, as every recording window has.
class RecordingWindow : public WindowManager {
 public:
  RecordingWindow(Context& c, const QString& name) : WindowManager(c, name) {}
  RecordIndicator* indicator = nullptr;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    indicator = new RecordIndicator(w);
    indicator->showPicture(QLatin1String(OpeningDot));
    w->resize(120, 80);
    return w;
  }
};

class RecordToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LEXO_NEEDS_AUDIO();
    openIniManager(tree.path("Test.INI"));
    saved_ = GLO;
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.OnOffSwitch = 0;
    ASSERT_TRUE(QDir(tree.root()).mkpath("ZVQ_Main/Icons"));
  }
  void TearDown() override {
    if (sound::isRecording()) sound::stopRecording();
    sound::setInputDeviceSource({});
    sound::stopPlaying();
    GLO = saved_;
    closeIniManager();
  }
  // A started window; the process keeps it until it has closed.
  RecordingWindow& open(const QString& name) {
    windows_.push_back(std::make_unique<RecordingWindow>(contexts_.emplace_back(), name));
    EXPECT_TRUE(windows_.back()->runStarted());
    return *windows_.back();
  }
  static QString file(const char* name) { return QStringLiteral("C:\\ZVQ_Main\\MyLexo\\") + QLatin1String(name); }
  QString local(const char* name) const { return tree.path(QStringLiteral("ZVQ_Main/MyLexo/") + QLatin1String(name)); }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  dictionary::Globals saved_;
  std::list<Context> contexts_;
  std::vector<std::unique_ptr<RecordingWindow>> windows_;
};

TEST_F(RecordToggleTest, TwoPressesRecordOneFileIntoTheNameOfTheFirst) {
  RecordingWindow& w = open("OwnVocab");
  EXPECT_EQ(RecordSound(w, w.indicator, file("Haus1.wav")), RecordToggle::Started);
  EXPECT_EQ(GLO.OnOffSwitch, 1);
  EXPECT_EQ(w.indicator->picture(), QStringLiteral("C:\\ZVQ_Main\\Icons\\Dot03.ico"));
  EXPECT_TRUE(QDir(tree.path("ZVQ_Main/MyLexo")).exists()) << "the learner's folder is made for the recording";
  ASSERT_TRUE(test::waitForRecorded(300));
  // The word selected at the stop differs: the recording still ends in the first name.
  EXPECT_EQ(RecordSound(w, w.indicator, file("Baum1.wav")), RecordToggle::Stopped);
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_EQ(w.indicator->picture(), restingOnC());
  EXPECT_FALSE(sound::isRecording());
  EXPECT_GT(test::readWav(local("Haus1.wav")).frames, 0);
  EXPECT_FALSE(QFile::exists(local("Baum1.wav")));
  EXPECT_TRUE(boxes.shown().empty());
}

// Two learners on one tree record the same line: each take lands in the learner's own folder and
// each learner hears his own, while one made before takes were kept apart still plays for a
// learner with none of his own.
TEST_F(RecordToggleTest, TwoLearnersOnOneTreeEachRecordAndHearTheirOwnTake) {
  const QString line = file("D1AA1.wav");
  ASSERT_TRUE(QDir().mkpath(local("")));
  ASSERT_TRUE(test::writeToneWav(local("D1AA1.wav"), 100));  // a take from before, without a learner
  const auto before = test::readWav(local("D1AA1.wav")).frames;
  RecordingWindow& w = open("Reader");
  std::map<QString, test::WavFacts> recorded;
  for (const char* learner : {"7", "8"}) {
    GLO.UserID = learner;
    ASSERT_EQ(RecordSound(w, w.indicator, line), RecordToggle::Started);
    ASSERT_TRUE(test::waitForRecorded(learner == QLatin1String("7") ? 300 : 600));
    ASSERT_EQ(RecordSound(w, w.indicator, line), RecordToggle::Stopped);
    recorded[QLatin1String(learner)] = test::readWav(local(QStringLiteral("%1/D1AA1.wav").arg(learner).toLatin1().constData()));
    EXPECT_GT(recorded[QLatin1String(learner)].frames, 0) << learner;
  }
  EXPECT_NE(recorded["7"].frames, recorded["8"].frames) << "two takes, not one replaced";
  EXPECT_EQ(test::readWav(local("D1AA1.wav")).frames, before) << "the take from before stays as it was";
  struct Case {
    const char* learner;
    QString heard;
  };
  const Case cases[] = {{"7", local("7/D1AA1.wav")}, {"8", local("8/D1AA1.wav")}, {"9", local("D1AA1.wav")}};
  for (const Case& c : cases) {
    GLO.UserID = c.learner;
    PlaySound(line);
    EXPECT_EQ(sound::lastPlayed(), QFileInfo(c.heard).absoluteFilePath()) << c.learner;
    sound::stopPlaying();
  }
  EXPECT_TRUE(boxes.shown().empty());
}

// A program that starts while another records (a learner on another computer, a stalled device,
// a clock that differs) removes the other's temporary take only when nobody records into it.
TEST_F(RecordToggleTest, ACleanUpNeverRemovesATakeThatIsBeingRecorded) {
  GLO.UserID = "7";
  RecordingWindow& w = open("Reader");
  ASSERT_EQ(RecordSound(w, w.indicator, file("D1AA1.wav")), RecordToggle::Started);
  ASSERT_TRUE(test::waitForRecorded(200));
  const QStringList temps = QDir(local("7")).entryList({QStringLiteral(".recording-*")}, QDir::Files | QDir::Hidden);
  ASSERT_EQ(temps.size(), 1) << sound::recordingFile().toStdString() << " "
                             << QDir(local("7")).entryList(QDir::AllEntries | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
  // Older than that program's start, by its clock.
  const QStringList removed = removeLeftovers(QString(), local(""), QDateTime::currentDateTime().addSecs(3600));
  EXPECT_TRUE(removed.isEmpty()) << removed.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(QFile::exists(QDir(local("7")).filePath(temps.first())));
  EXPECT_EQ(RecordSound(w, w.indicator, file("D1AA1.wav")), RecordToggle::Stopped);
  EXPECT_GT(test::readWav(local("7/D1AA1.wav")).frames, 0);
  EXPECT_TRUE(boxes.shown().empty());
  // Finished, nothing of it is left to remove.
  EXPECT_TRUE(removeLeftovers(QString(), local(""), QDateTime::currentDateTime().addSecs(3600)).isEmpty());
}

TEST_F(RecordToggleTest, APressInASecondWindowStopsTheFirstWindowsRecording) {
  RecordingWindow& reader = open("Reader");
  RecordingWindow& vocab = open("OwnVocab");
  EXPECT_EQ(RecordSound(reader, reader.indicator, file("D1AA1.wav")), RecordToggle::Started);
  ASSERT_TRUE(test::waitForRecorded(200));
  EXPECT_EQ(RecordSound(vocab, vocab.indicator, file("Haus2.wav")), RecordToggle::Stopped);
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_EQ(vocab.indicator->picture(), restingOnC());
  EXPECT_EQ(reader.indicator->picture(), restingOnC())
      << "the recording's own window no longer shows it running";
  EXPECT_GT(test::readWav(local("D1AA1.wav")).frames, 0);

  // The reader's next press starts anew; closing the other window does not touch it.
  EXPECT_EQ(RecordSound(reader, reader.indicator, file("D1AA1.wav")), RecordToggle::Started);
  EXPECT_TRUE(test::closeAndWaitEnded(vocab));
  EXPECT_TRUE(sound::isRecording());
  EXPECT_EQ(GLO.OnOffSwitch, 1);
}

TEST_F(RecordToggleTest, AStartThatFailsKeepsTheFlagDownAndTellsTheLearner) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* reason;
  };
  const Case cases[] = {
      {"no recording device", [] { sound::setInputDeviceSource([] { return QAudioDevice(); }); }, "no recording device"},
      {"the learner's folder cannot be made",
       [this] {
         sound::setInputDeviceSource({});
         QFile blocker(tree.path("ZVQ_Main/MyLexo"));
         ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
       },
       "could not be created"},
  };
  RecordingWindow& w = open("OwnVocab");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    test::MessageBoxWatcher watch;
    EXPECT_EQ(RecordSound(w, w.indicator, file("Haus1.wav")), RecordToggle::NotStarted);
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_EQ(w.indicator->picture(), restingOnC());
    EXPECT_FALSE(sound::isRecording());
    ASSERT_EQ(watch.ids(), std::vector<int>{msg::RecordingNotStarted});
    EXPECT_TRUE(watch.shown()[0].text.contains(QLatin1String(c.reason))) << watch.shown()[0].text.toStdString();
    EXPECT_TRUE(watch.shown()[0].text.contains(paths::shownName(file("Haus1.wav")))) << watch.shown()[0].text.toStdString();
  }
  EXPECT_FALSE(QFileInfo(local("Haus1.wav")).isFile());
}

// A take's name that leads out of the tree by a link planted there (the learner's folder, the
// take itself, to a file or to a name not yet there) records nothing: "File Name Error", the dot
// at rest, and nothing outside is written or created, not even a temporary take.
TEST_F(RecordToggleTest, ATakeWhoseNameLeadsOutOfTheTreeByALinkIsRefused) {
  QTemporaryDir outside;
  QDir().mkpath(outside.path() + "/Folder");
  {
    QFile earlier(outside.path() + "/Earlier.wav");
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("RIFF an earlier file");
  }
  struct Case {
    const char* what;
    const char* link;  // under ZVQ_Main
    QString target;
  } cases[] = {
      {"the learner's folder, to a folder outside", "MyLexo", outside.path() + "/Folder"},
      {"the take, to a file outside", "MyLexo/Haus1.wav", outside.path() + "/Earlier.wav"},
      {"the take, to a name outside not yet there", "MyLexo/Haus1.wav", outside.path() + "/New.wav"},
  };
  RecordingWindow& w = open("OwnVocab");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(tree.path("ZVQ_Main/MyLexo"));  // a link first, never what it leads to
    QDir(tree.path("ZVQ_Main/MyLexo")).removeRecursively();
    QDir().mkpath(QFileInfo(tree.path(QStringLiteral("ZVQ_Main/") + QLatin1String(c.link))).absolutePath());
    ASSERT_TRUE(QFile::link(c.target, tree.path(QStringLiteral("ZVQ_Main/") + QLatin1String(c.link))));
    test::MessageBoxWatcher watch;
    EXPECT_EQ(RecordSound(w, w.indicator, file("Haus1.wav")), RecordToggle::NotStarted);
    if (sound::isRecording()) RecordSound(w, w.indicator, file("Haus1.wav"));
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_EQ(w.indicator->picture(), restingOnC());
    EXPECT_EQ(watch.ids(), std::vector<int>{msg::PathRefused});
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"Earlier.wav", "Folder"}));
    EXPECT_TRUE(QDir(outside.path() + "/Folder").isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QFile earlier(outside.path() + "/Earlier.wav");
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("RIFF an earlier file"));
  }
}

TEST_F(RecordToggleTest, ClosingTheWindowStopsItsRecordingAndFinishesTheFile) {
  RecordingWindow& w = open("Reader");
  EXPECT_EQ(RecordSound(w, w.indicator, file("D1AB2.wav")), RecordToggle::Started);
  ASSERT_TRUE(test::waitForRecorded(300));
  w.window()->close();
  EXPECT_TRUE(QTest::qWaitFor([] { return !sound::isRecording(); }, 2000));
  EXPECT_EQ(GLO.OnOffSwitch, 0) << "the next press anywhere starts a recording";
  EXPECT_GT(test::readWav(local("D1AB2.wav")).frames, 0);
}

// A take that cannot be kept (here: its folder turned read-only while it ran) is said at the stop
// press, and the learner's earlier take stays as it was.
TEST_F(RecordToggleTest, AStopWhoseTakeIsNotKeptTellsTheLearnerAndKeepsTheEarlierTake) {
  ASSERT_TRUE(QDir(tree.root()).mkpath("ZVQ_Main/MyLexo"));
  ASSERT_TRUE(test::writeToneWav(local("Haus1.wav"), 400));
  const long long earlier = test::readWav(local("Haus1.wav")).frames;
  RecordingWindow& w = open("OwnVocab");
  ASSERT_EQ(RecordSound(w, w.indicator, file("Haus1.wav")), RecordToggle::Started);
  ASSERT_TRUE(test::waitForRecorded(200));
  test::WithoutPermissionOverride asALearner;
  const QFile::Permissions writable = QFile::permissions(tree.path("ZVQ_Main/MyLexo"));
  ASSERT_TRUE(QFile::setPermissions(tree.path("ZVQ_Main/MyLexo"), QFile::ReadOwner | QFile::ExeOwner));
  test::MessageBoxWatcher watch;
  EXPECT_EQ(RecordSound(w, w.indicator, file("Baum1.wav")), RecordToggle::Stopped);
  QFile::setPermissions(tree.path("ZVQ_Main/MyLexo"), writable);
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_FALSE(sound::isRecording());
  EXPECT_EQ(w.indicator->picture(), restingOnC());
  ASSERT_EQ(watch.ids().size(), 1u);
  const std::vector<ShownMessage> shown = watch.shown();
  const ShownMessage& told = shown[0];
  EXPECT_EQ(told.title, QStringLiteral("Recording Error"));
  EXPECT_TRUE(told.text.startsWith(QLatin1String("The recording was not kept: "))) << told.text.toStdString();
  EXPECT_TRUE(told.text.contains(paths::shownName(file("Haus1.wav")))) << "the file the take was for: " << told.text.toStdString();
  EXPECT_EQ(test::readWav(local("Haus1.wav")).frames, earlier) << "the earlier take is kept";
}

// A window with a Record button, pressed with the mouse as the learner does.
class RecordButtonWindow : public WindowManager {
 public:
  RecordButtonWindow(Context& c, const QString& file) : WindowManager(c, QStringLiteral("Reader")), file_(file) {}
  RecordIndicator* indicator = nullptr;
  QPushButton* record = nullptr;
  std::vector<RecordToggle> presses;
  int takesLost = 0;  // takes the recorder ended on its own

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    indicator = new RecordIndicator(w);
    indicator->showPicture(restingDotPicture());
    record = new QPushButton(QStringLiteral("Record"), w);
    record->move(0, 40);
    QObject::connect(record, &QPushButton::clicked, this,
                     [this] { presses.push_back(RecordSound(*this, indicator, file_, [this] { ++takesLost; })); });
    w->resize(160, 100);
    return w;
  }

 private:
  QString file_;
};

// A take from a recording device that gives no sound (a suspended source): the window is never
// held up, a second press stops it at once, the learner is told, nothing of the take stays on
// disk or keeps recording, and the earlier take is kept.
TEST_F(RecordToggleTest, ATakeWithoutSoundIsToldAndNeverRunsOnOrReplacesTheEarlierTake) {
  test::QuietSource quiet;
  ASSERT_TRUE(quiet.problem().isEmpty()) << quiet.problem().toStdString();
  ASSERT_TRUE(QDir(tree.root()).mkpath("ZVQ_Main/MyLexo"));
  ASSERT_TRUE(test::writeToneWav(local("D1AB1.wav"), 400));
  const long long earlier = test::readWav(local("D1AB1.wav")).frames;
  Context context;
  RecordButtonWindow w(context, file("D1AB1.wav"));
  ASSERT_TRUE(w.runStarted());
  const struct {
    const char* what;
    bool suspended;
    bool secondPress;  // while the start waits for the device
    const char* reason;
  } cases[] = {
      {"a second press while the device gives nothing", true, true, "it was stopped before the microphone was ready"},
      {"a second press before the device delivered its first sound", false, true, "it was stopped before the microphone was ready"},
      {"no press: the device stays silent", true, false, "gave no sound within"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.suspended) quiet.suspend();
    test::MessageBoxWatcher watch;
    // The second press comes as soon as events run again after the first press.
    QMetaObject::Connection second;
    if (c.secondPress)
      second = QObject::connect(w.record, &QPushButton::pressed, w.record, [&] {
        QObject::disconnect(second);
        QTimer::singleShot(0, w.record, [&w] { QTest::mouseClick(w.record, Qt::LeftButton); });
      });
    QTest::mouseClick(w.record, Qt::LeftButton);
    QObject::disconnect(second);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.presses.back(), RecordToggle::NotStarted);
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_FALSE(sound::isRecording()) << "no take runs on unseen";
    EXPECT_EQ(w.indicator->picture(), restingDotPicture());
    ASSERT_EQ(watch.ids(), std::vector<int>{msg::RecordingNotStarted});
    EXPECT_TRUE(watch.shown()[0].text.contains(QLatin1String(c.reason))) << watch.shown()[0].text.toStdString();
    EXPECT_EQ(QDir(local("")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AB1.wav"}) << "no take file is left open";
    EXPECT_EQ(test::readWav(local("D1AB1.wav")).frames, earlier) << "the earlier take is kept";
    // Once the device gives sound again, the take given up lets it go and writes nothing.
    quiet.resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return quiet.streams() == 0; }, 10000)) << "the device is let go";
    EXPECT_EQ(QDir(local("")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AB1.wav"});
    EXPECT_EQ(test::readWav(local("D1AB1.wav")).frames, earlier);
  }

  // The same device, giving sound: a take runs and the second press stops it into the file.
  w.presses.clear();
  QTest::mouseClick(w.record, Qt::LeftButton);
  ASSERT_EQ(w.presses, std::vector<RecordToggle>{RecordToggle::Started});
  EXPECT_EQ(w.indicator->picture(), recordingDotPicture());
  ASSERT_TRUE(test::waitForRecorded(300));
  QTest::mouseClick(w.record, Qt::LeftButton);
  EXPECT_EQ(w.presses.back(), RecordToggle::Stopped);
  EXPECT_FALSE(sound::isRecording());
  EXPECT_NE(test::readWav(local("D1AB1.wav")).frames, earlier) << "the new take replaced the earlier one";
  EXPECT_EQ(QDir(local("")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AB1.wav"});

  // A take whose device falls silent after the start: the stop still ends it and keeps what came.
  QTest::mouseClick(w.record, Qt::LeftButton);
  ASSERT_EQ(w.presses.back(), RecordToggle::Started);
  ASSERT_TRUE(test::waitForRecorded(200));
  quiet.suspend();
  test::MessageBoxWatcher watch;
  QTest::mouseClick(w.record, Qt::LeftButton);
  EXPECT_EQ(w.presses.back(), RecordToggle::Stopped);
  EXPECT_FALSE(sound::isRecording());
  EXPECT_TRUE(watch.shown().empty());
  EXPECT_GT(test::readWav(local("D1AB1.wav")).frames, 0);
  EXPECT_EQ(QDir(local("")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AB1.wav"});
  quiet.resume();
  EXPECT_TRUE(QTest::qWaitFor([&] { return quiet.streams() == 0; }, 10000)) << "the device is let go";
  w.post();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.window() || !w.window()->isVisible(); }, 2000));
}

// Runs pactl against the sound server the test uses; its output, or nothing when it failed.
std::optional<QString> pactlOn(const QString& server, const QStringList& arguments) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
  env.insert(QStringLiteral("PULSE_SERVER"), server);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("pactl"), arguments);
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The private PipeWire scripts/test starts (its runtime dir), or why there is none.
QString pipewireDir(QString* missing) {
  const QString dir = qEnvironmentVariable("LEXO_TEST_PIPEWIRE");
  if (dir.isEmpty())
    *missing = qEnvironmentVariableIsSet("LEXO_PIPEWIRE_MISSING")
                   ? qEnvironmentVariable("LEXO_PIPEWIRE_MISSING")
                   : QStringLiteral("no private PipeWire: scripts/test starts one and names it in LEXO_TEST_PIPEWIRE");
  return dir;
}

// A PulseAudio service of the test's own on the private PipeWire (a pipewire-pulse on a socket of
// its own), so that ending it takes the service from nobody else.
class OwnPulseService {
 public:
  explicit OwnPulseService(const QString& pipewire) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PULSE_SERVER", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pipewire);
    env.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), pipewire);
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.path());
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("pipewire-pulse"), {});
    if (!process_.waitForStarted(10000)) {
      problem_ = QStringLiteral("pipewire-pulse could not be started: ") + process_.errorString();
      return;
    }
    if (!QTest::qWaitFor([this] { return pactlOn(server(), {QStringLiteral("info")}).has_value(); }, 10000))
      problem_ = QStringLiteral("the test's own pipewire-pulse does not answer on ") + server();
  }
  ~OwnPulseService() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
  const QString& problem() const { return problem_; }
  QString server() const { return QStringLiteral("unix:") + dir_.path() + QStringLiteral("/native"); }
  qint64 pid() const { return process_.processId(); }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  QString problem_;
};

// The child half of the next test, on the PipeWire its parent names: a good take on a window's
// Record button, then a second take whose sound service ends (SIGTERM to the service's process)
// or whose recording source is removed (pactl unload-module) while it runs.
TEST_F(RecordToggleTest, LosingTheDeviceChild) {
  const QString how = qEnvironmentVariable("LEXO_TAKE_LOSS");
  if (how.isEmpty()) GTEST_SKIP() << "runs only as the child of RecordToggleTest.ATakeWhoseServiceEndsOrSourceGoesIsToldAndKeepsTheEarlierTake";
  const QString server = qEnvironmentVariable("PULSE_SERVER");
  QString module;
  if (how == QLatin1String("source")) {
    // A source of this test's own, so the shared one stays for the others.
    const QString name = QStringLiteral("lexo_going_%1").arg(QCoreApplication::applicationPid());
    module = pactlOn(server, {"load-module", "module-null-sink", "media.class=Audio/Source/Virtual", "sink_name=" + name,
                              "channel_map=mono", "sink_properties=device.description=LexoGoing"})
                 .value_or(QString());
    ASSERT_FALSE(module.isEmpty()) << "the test source could not be loaded";
    QAudioDevice device;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.id() == name.toUtf8()) device = d;
          return !device.isNull();
        },
        10000))
        << "the test source did not appear among the recording devices";
    sound::setInputDeviceSource([device] { return device; });
  }
  ASSERT_TRUE(QDir(tree.root()).mkpath("ZVQ_Main/MyLexo"));
  Context context;
  RecordButtonWindow w(context, file("D1AB1.wav"));
  ASSERT_TRUE(w.runStarted());
  QTest::mouseClick(w.record, Qt::LeftButton);
  ASSERT_EQ(w.presses.back(), RecordToggle::Started);
  ASSERT_TRUE(test::waitForRecorded(300));
  QTest::mouseClick(w.record, Qt::LeftButton);
  ASSERT_EQ(w.presses.back(), RecordToggle::Stopped);
  const long long earlier = test::readWav(local("D1AB1.wav")).frames;
  ASSERT_GT(earlier, 0) << "the good take";

  QTest::mouseClick(w.record, Qt::LeftButton);
  ASSERT_EQ(w.presses.back(), RecordToggle::Started);
  ASSERT_TRUE(test::waitForRecorded(200));
  test::MessageBoxWatcher watch;
  if (how == QLatin1String("service"))
    ASSERT_EQ(::kill(pid_t(qEnvironmentVariableIntValue("LEXO_TAKE_LOSS_PID")), SIGTERM), 0);
  else
    ASSERT_TRUE(pactlOn(server, {"unload-module", module}).has_value());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.shown().empty(); }, 10000)) << "the learner is told at once";
  EXPECT_FALSE(sound::isRecording());
  EXPECT_EQ(GLO.OnOffSwitch, 0) << "the next press starts a take";
  EXPECT_EQ(w.indicator->picture(), restingDotPicture());
  EXPECT_EQ(w.takesLost, 1) << "the window gets back what it held back while recording";
  const std::vector<ShownMessage> shown = watch.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, QStringLiteral("Recording Error"));
  EXPECT_TRUE(shown[0].text.contains(QLatin1String("microphone"))) << shown[0].text.toStdString();
  EXPECT_FALSE(shown[0].text.contains(QLatin1String("LexoMic")) || shown[0].text.contains(QLatin1String("LexoGoing")))
      << "a device's own name tells the learner nothing: " << shown[0].text.toStdString();
  EXPECT_EQ(test::readWav(local("D1AB1.wav")).frames, earlier) << "the earlier take is kept";
  EXPECT_EQ(QDir(local("")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AB1.wav"}) << "no take file is left";
  // The next press is a start again, not a stop that renames anything.
  EXPECT_FALSE(sound::stopRecording());
  EXPECT_EQ(test::readWav(local("D1AB1.wav")).frames, earlier);
  w.post();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.window() || !w.window()->isVisible(); }, 2000));
}

// On the sound server of most desktops (PipeWire with its PulseAudio service): a take whose
// service ends or whose recording source is removed while it runs is stopped and told at once,
// and the earlier take stays.  Each case runs in a process of its own, whose sound connection is
// made to that server.
TEST_F(RecordToggleTest, ATakeWhoseServiceEndsOrSourceGoesIsToldAndKeepsTheEarlierTake) {
  QString missing;
  const QString pipewire = pipewireDir(&missing);
  ASSERT_FALSE(pipewire.isEmpty()) << missing.toStdString();
  for (const char* how : {"service", "source"}) {
    SCOPED_TRACE(how);
    std::unique_ptr<OwnPulseService> own;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
    env.insert(QStringLiteral("LEXO_AUDIO_REQUIRED"), QStringLiteral("1"));
    env.insert(QStringLiteral("LEXO_TAKE_LOSS"), QLatin1String(how));
    if (QLatin1String(how) == QLatin1String("service")) {
      own = std::make_unique<OwnPulseService>(pipewire);
      ASSERT_TRUE(own->problem().isEmpty()) << own->problem().toStdString();
      env.insert(QStringLiteral("PULSE_SERVER"), own->server());
      env.insert(QStringLiteral("LEXO_TAKE_LOSS_PID"), QString::number(own->pid()));
    } else {
      env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + pipewire + QStringLiteral("/pulse/native"));
    }
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RecordToggleTest.LosingTheDeviceChild"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
  }
}

TEST_F(RecordToggleTest, PlayingAMissingSoundPlaysTheDefaultSound) {
  PlaySound(file("Nothing1.wav"));
  EXPECT_EQ(sound::nowPlaying(), QLatin1String(sound::DefaultSoundName));
  PlaySound(QStringLiteral("C:\\ZVQ_Main\\..\\outside.wav"));
  EXPECT_EQ(sound::nowPlaying(), QLatin1String(sound::DefaultSoundName)) << "a refused name is a sound that cannot play";
  ASSERT_TRUE(QDir(tree.root()).mkpath("ZVQ_Main/LexoSays"));
  ASSERT_TRUE(test::writeToneWav(tree.path("ZVQ_Main/LexoSays/Haus1.wav"), 300));
  PlaySound(QStringLiteral("C:\\ZVQ_Main\\LexoSays\\Haus1.wav"));
  EXPECT_EQ(sound::nowPlaying(), tree.path("ZVQ_Main/LexoSays/Haus1.wav"));
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace lexo::common
