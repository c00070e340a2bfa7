// The record toggle and the playback every window shares: the one flag, the indicator, a start
// that fails, and a recording that belongs to the window that started it.
#include "TestSupport.h"
#include "WindowDriving.h"

#include "dictionary/Globals.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundTesting.h"
#include "platform/window/WindowManager.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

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
    EXPECT_TRUE(watch.shown()[0].text.contains(file("Haus1.wav"))) << watch.shown()[0].text.toStdString();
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
  EXPECT_TRUE(told.text.contains(file("Haus1.wav"))) << "the file the take was for: " << told.text.toStdString();
  EXPECT_EQ(test::readWav(local("Haus1.wav")).frames, earlier) << "the earlier take is kept";
}

// A window with a Record button, pressed with the mouse as the learner does.
class RecordButtonWindow : public WindowManager {
 public:
  RecordButtonWindow(Context& c, const QString& file) : WindowManager(c, QStringLiteral("Reader")), file_(file) {}
  RecordIndicator* indicator = nullptr;
  QPushButton* record = nullptr;
  std::vector<RecordToggle> presses;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    indicator = new RecordIndicator(w);
    indicator->showPicture(restingDotPicture());
    record = new QPushButton(QStringLiteral("Record"), w);
    record->move(0, 40);
    QObject::connect(record, &QPushButton::clicked, this, [this] { presses.push_back(RecordSound(*this, indicator, file_)); });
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
      {"a second press while the device gives nothing", true, true, "it was stopped before the recording device"},
      {"a second press before the device delivered its first sound", false, true, "it was stopped before the recording device"},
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
