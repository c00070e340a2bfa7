// How a program ends by each way out: its windows closed while the application exists, each
// with its own Kill, a take in progress finished into its file, and the code of that way out.
#include "PrivateCompositor.h"
#include "TestSupport.h"

#include "platform/errors/GlobalErrors.h"
#include "platform/ini/IniManager.h"
#include "platform/process/ProgramEnd.h"
#include "platform/sound/Sound.h"
#include "platform/window/Procedures.h"
#include "platform/window/WindowManager.h"

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <utility>
#include <cstdio>
#include <gtest/gtest.h>

namespace lexo {
namespace {

// The frame is called and the other window started, as the programs do; Kill counts the windows
// that ran their own Kill.
class EndWindow : public WindowManager {
 public:
  using WindowManager::WindowManager;
  static inline QStringList killed;
  int Kill() override {
    if (window() && !killed.contains(procedureName())) killed << procedureName();
    return WindowManager::Kill();
  }

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    w->resize(160, 90);
    return w;
  }
};

void defineEndWindows() {
  for (const char* name : {"EndFrame", "EndStarted"})
    procedures::define(QLatin1String(name), [name](Context& c) { return std::make_unique<EndWindow>(c, QLatin1String(name)); });
}

void undefineEndWindows() {
  for (const char* name : {"EndFrame", "EndStarted"}) procedures::undefine(QLatin1String(name));
}

class ProgramEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    LEXO_NEEDS_AUDIO();
    openIniManager(tree.path("End.INI"));
    // A place kept from an earlier run, without a size: the started window's Kill writes its size.
    INIMgr().savePlacement("EndStarted", WindowPlacement{false, false, 40, 50, 0, 0});
    defineEndWindows();
    EndWindow::killed.clear();
    GlobalErrors().setPresenter([this](const ShownMessage& m) { presented.push_back(m.id); });
  }
  void TearDown() override {
    GlobalErrors().setPresenter({});
    if (sound::isRecording()) sound::stopRecording();
    undefineEndWindows();
    closeIniManager();
  }

  // Runs a frame with a started window recording into take, takes the way out once the take
  // holds sound, and answers the run's exit code.
  int runAndLeave(const std::function<void(WindowManager& started)>& wayOut) {
    EndOnRequest endOnRequest;
    Context frameContext;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&] {
      if (QWidget* frame = WindowManager::activeWindowOf(frameContext)) {
        ADD_FAILURE() << "the frame stayed open";
        frame->close();
      }
    });
    QTimer::singleShot(0, [&] {
      WindowManager* started = procedures::start(QStringLiteral("EndStarted"));
      ASSERT_NE(started, nullptr);
      QString why;
      ASSERT_TRUE(sound::startRecording(take, &why)) << why.toStdString();
      recorded = test::waitForRecorded(200);
      wayOut(*started);
      bound.start(5000);
    });
    procedures::call(frameContext, QStringLiteral("EndFrame"));
    procedures::endAll();
    return programEnd::exitCode();
  }

  test::DataTree tree;
  const QString take = tree.path("MyLexo/D1AA1.wav");
  bool recorded = false;
  std::vector<int> presented;
};

TEST_F(ProgramEnd, EveryWayOutClosesTheWindowsKeepsTheTakeAndEndsWithItsCode) {
  struct Case {
    const char* way;
    std::function<void(WindowManager&)> leave;
    int code;
  };
  const Case cases[] = {
      {"SIGTERM (a shutdown)", [](WindowManager&) { ::raise(SIGTERM); }, 0},
      {"SIGINT (Ctrl+C)", [](WindowManager&) { ::raise(SIGINT); }, 0},
      {"SIGHUP (a closed terminal, the desktop's logout)", [](WindowManager&) { ::raise(SIGHUP); }, 0},
      {"a fatal message raised in the started window",
       [](WindowManager& started) {
         QTimer::singleShot(0, started.window(), [&started] {
           ErrorStatus status = started.context().GlobalErrorStatus;
           status.file = QStringLiteral("VOX1.tps");
           GlobalErrors().throwMessage(msg::FileAccessError, status);
           // The window goes on with the failure; what it reports meanwhile is not shown.
           GlobalErrors().throwMessage(msg::ReadFailed, status);
         });
       },
       ErrorManager::FatalExitCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    EndWindow::killed.clear();
    presented.clear();
    QFile::remove(take);
    EXPECT_EQ(runAndLeave(c.leave), c.code);
    EXPECT_TRUE(recorded);
    EXPECT_FALSE(sound::isRecording());
    EXPECT_GT(test::readWav(take).frames, 0) << "the take was finished into its file";
    EXPECT_EQ(QDir(tree.path("MyLexo")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AA1.wav"});
    EXPECT_TRUE(procedures::running().empty());
    EXPECT_TRUE(EndWindow::killed.contains("EndStarted")) << "the started window ran its own Kill";
    EXPECT_TRUE(EndWindow::killed.contains("EndFrame"));
    const auto kept = INIMgr().fetchPlacement("EndStarted");
    ASSERT_TRUE(kept.has_value());
    EXPECT_GT(kept->width, 0) << "the started window's Kill wrote its size";
    if (c.code == ErrorManager::FatalExitCode) EXPECT_EQ(presented, std::vector<int>{msg::FileAccessError});
    else EXPECT_TRUE(presented.empty());
  }
}

// A door whose table could only be opened read-only: "Access Denied ... trying read-only" shows in
// a real message box before the door's window exists (as its tables open, or at the first read
// while its window is built), a second notice follows for its next table, and then a dialog of
// its own asks a question.
class NoticeDoor : public EndWindow {
 public:
  NoticeDoor(Context& context, bool atFirstRead) : EndWindow(context, QStringLiteral("EndNotice")), atFirstRead_(atFirstRead) {}
  static inline bool shown = false;

 protected:
  void openTables() override {
    if (!atFirstRead_) tell();
  }
  QWidget* createWindow() override {
    if (atFirstRead_) tell();
    QWidget* w = EndWindow::createWindow();
    w->installEventFilter(this);
    return w;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window() && event->type() == QEvent::Show) shown = true;
    return EndWindow::eventFilter(watched, event);
  }

 private:
  void tell() {
    ErrorStatus status = context().GlobalErrorStatus;
    status.file = QStringLiteral("GramExe1.tps");
    GlobalErrors().throwMessage(msg::AccessDenied, status);
    status.file = QStringLiteral("GramExe2.tps");
    GlobalErrors().throwMessage(msg::AccessDenied, status);
    QMessageBox::question(nullptr, QStringLiteral("Grammar"), QStringLiteral("Show the exercises too?"));
  }
  bool atFirstRead_;
};

// The end asked for while the door's notice shows, inside the door's call from the started hub:
// the notice closes, nothing more is shown, the door's window never opens, and the program ends
// the ordinary way with every window's Kill run.
TEST(ProgramEndWhileANoticeShows, EveryEndEndsWhateverMessageShows) {
  test::DataTree tree;
  openIniManager(tree.path("End.INI"));
  defineEndWindows();
  std::vector<int> presented;
  GlobalErrors().setPresenter([&](const ShownMessage& m) {
    presented.push_back(m.id);
    ErrorManager::showMessageBox(m);
  });
  struct Case {
    const char* way;
    std::function<void()> leave;
    bool atFirstRead;
  };
  const Case cases[] = {
      {"SIGTERM, the notice shown as the tables open", [] { ::raise(SIGTERM); }, false},
      {"SIGHUP, the notice shown as the tables open", [] { ::raise(SIGHUP); }, false},
      {"SIGTERM, the notice shown at the first read", [] { ::raise(SIGTERM); }, true},
      {"the session's end, the notice shown at the first read", [] { programEnd::requestEnd(0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    procedures::define(QStringLiteral("EndNotice"), [&c](Context& context) { return std::make_unique<NoticeDoor>(context, c.atFirstRead); });
    EndWindow::killed.clear();
    NoticeDoor::shown = false;
    presented.clear();
    int code = -1;
    bool doorReturned = false;
    {
      EndOnRequest endOnRequest;
      Context frameContext;
      // Should the program run on, every window and dialog is closed every few seconds, so the
      // test ends and says so.
      QTimer bound;
      bool ranOn = false;
      QObject::connect(&bound, &QTimer::timeout, [&ranOn] {
        if (!std::exchange(ranOn, true)) ADD_FAILURE() << "the program ran on";
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
          else if (w->isVisible()) w->close();
      });
      QTimer whenTheNoticeShows;
      QObject::connect(&whenTheNoticeShows, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("GlobalErrorsMessage")) return;
        whenTheNoticeShows.stop();
        c.leave();
      });
      QTimer::singleShot(0, [&] {
        WindowManager* hub = procedures::start(QStringLiteral("EndStarted"));
        ASSERT_NE(hub, nullptr);
        bound.start(5000);
        whenTheNoticeShows.start(10);
        // The door, called on the hub's context as its buttons call theirs.
        procedures::call(hub->context(), QStringLiteral("EndNotice"));
        doorReturned = true;
      });
      procedures::call(frameContext, QStringLiteral("EndFrame"));
      procedures::endAll();
      code = programEnd::exitCode();
    }
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(doorReturned);
    EXPECT_FALSE(NoticeDoor::shown) << "the door's window opened after the end";
    EXPECT_EQ(presented, std::vector<int>{msg::AccessDenied}) << "only the notice shown when the end came";
    EXPECT_TRUE(EndWindow::killed.contains("EndFrame"));
    EXPECT_TRUE(EndWindow::killed.contains("EndStarted"));
    EXPECT_TRUE(procedures::running().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    procedures::undefine(QStringLiteral("EndNotice"));
  }
  GlobalErrors().setPresenter({});
  undefineEndWindows();
  closeIniManager();
}

// The child half of the next test: a frame and a started window recording on the display it was
// given, until that display goes.
TEST(ProgramEndChild, RunsUntilTheDisplayGoes) {
  if (qEnvironmentVariableIsEmpty("LEXO_END_CHILD"))
    GTEST_SKIP() << "runs only as the child of ProgramEndAtTheDisplay.TheDisplayGoneEndsTheProgramTheOrdinaryWay";
  openIniManager(qEnvironmentVariable("LEXO_END_INI"));
  defineEndWindows();
  EndOnRequest endOnRequest;
  Context frameContext;
  QTimer::singleShot(0, [] {
    ASSERT_NE(procedures::start(QStringLiteral("EndStarted")), nullptr);
    QString why;
    ASSERT_TRUE(sound::startRecording(qEnvironmentVariable("LEXO_END_TAKE"), &why)) << why.toStdString();
    ASSERT_TRUE(test::waitForRecorded(300));
    // Told once the windows are on the display, as well as the take growing.
    ASSERT_TRUE(QTest::qWaitFor([] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !(w->windowHandle() && w->windowHandle()->isExposed())) return false;
      return !procedures::running().empty();
    }));
    std::printf("recording\n");
    std::fflush(stdout);
  });
  procedures::call(frameContext, QStringLiteral("EndFrame"));
  ADD_FAILURE() << "the frame ended while its display was still there";
}

// Finds a display number nobody uses and starts a virtual X server on it.
bool startXServer(QProcess& server, QString* display) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  for (int number = 97; number < 160 && !xvfb.isEmpty(); ++number) {
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) continue;
    server.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")});
    if (!server.waitForStarted(5000)) return false;
    // Another server may have taken the number meanwhile: this one then ends at once.
    if (QTest::qWaitFor([&] { return QFile::exists(socket) || server.state() == QProcess::NotRunning; }, 10000) &&
        server.state() == QProcess::Running) {
      *display = QStringLiteral(":%1").arg(number);
      return true;
    }
    server.kill();
    server.waitForFinished();
  }
  return false;
}

// Runs the child on the display env names, takes the display away once the take grows and
// checks that the program ended the way its Exit does.
void expectOrdinaryEndWhenTheDisplayGoes(const QProcessEnvironment& display, const std::function<void()>& takeAway) {
  test::DataTree tree;
  {
    // A place kept from an earlier run, without a size: the started window's Kill writes its size.
    QFile ini(tree.path("End.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[EndStarted]\r\nXPos=40\r\nYPos=50\r\nWidth=0\r\nHeight=0\r\n");
  }
  QProcess child;
  QProcessEnvironment env = display;
  env.insert("LEXO_END_CHILD", "1");
  env.insert("LEXO_END_INI", tree.path("End.INI"));
  env.insert("LEXO_END_TAKE", tree.path("MyLexo/D1AA1.wav"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ProgramEndChild.RunsUntilTheDisplayGoes"});
  QByteArray out;
  const bool recording = QTest::qWaitFor(
      [&] {
        out += child.readAll();
        return out.contains("recording\n") || child.state() == QProcess::NotRunning;
      },
      30000);
  ASSERT_TRUE(recording && out.contains("recording\n")) << out.toStdString();

  takeAway();
  ASSERT_TRUE(child.waitForFinished(30000)) << "the program went on without its display";
  out += child.readAll();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_GT(test::readWav(tree.path("MyLexo/D1AA1.wav")).frames, 0) << "the take was finished into its file";
  EXPECT_EQ(QDir(tree.path("MyLexo")).entryList(QDir::Files | QDir::Hidden), QStringList{"D1AA1.wav"});
  QFile ini(tree.path("End.INI"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << "the INI file was written at the end";
  const QString written = QString::fromLatin1(ini.readAll());
  EXPECT_TRUE(written.contains(QRegularExpression(QStringLiteral("Width=[1-9]")))) << "the started window ran its Kill, which keeps its size: "
                                                                                  << written.toStdString();
}

// A desktop logout takes the display away with the windows open: the program ends the way its
// Exit does, with its take finished and its started window's Kill run, and with code 0.
TEST(ProgramEndAtTheDisplay, TheDisplayGoneEndsTheProgramTheOrdinaryWay) {
  LEXO_NEEDS_AUDIO();
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  QProcess server;
  QString display;
  ASSERT_TRUE(startXServer(server, &display)) << "no virtual X server could be started";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  env.insert("QT_QPA_PLATFORM", "xcb");
  expectOrdinaryEndWhenTheDisplayGoes(env, [&] {
    server.terminate();
    EXPECT_TRUE(server.waitForFinished(10000));
  });
}

// The same under a Wayland compositor that ends at once (a crash, a killed session).
TEST(ProgramEndAtTheDisplay, TheCompositorGoneEndsTheProgramTheOrdinaryWay) {
  LEXO_NEEDS_AUDIO();
  test::PrivateCompositor compositor;
  QString why;
  ASSERT_TRUE(compositor.start(&why)) << why.toStdString();
  expectOrdinaryEndWhenTheDisplayGoes(compositor.environment(), [&] { compositor.kill(); });
}

}  // namespace
}  // namespace lexo
