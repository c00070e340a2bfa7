// The frame: the data it sets up before the logon, and the real frame window on the demo tree.
#include "LearnerSession.h"
#include "LogonDriver.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "platform/window/Procedures.h"
#include "common/ProgramStart.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::TreeCopied));
    shell::Pass_Logon::endProgram = recordEnd;
  }
  void TearDown() override { endLearnerSession(); }
  // Runs the frame as the program does, with watch called once the hub shows in it; answers the
  // frame's response.
  int callFrameWatchingTheHub(const std::function<void(QWidget*)>& watch) {
    whenShown("Main", watch, [](QWidget*) { return shownWindow("SelectionScreen") != nullptr; });
    return procedures::call(ctx, "Main");
  }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
};

TEST_F(Frame, FileNamesBeforeAndAfterTheLogon) {
  shell::loadDriveSetup(ctx);
  GLO.UserDir = ":\\ZVQ_Main";
  GLO.PictureExtension = ".jpg";
  shell::setTableFileNames();
  EXPECT_EQ(QString(GLO.F_Lexo_StuDontKnow), QStringLiteral("C:\\ZVQ_Main\\MyLexo\\99999999.voc"));
  EXPECT_EQ(QString(GLO.F_RegistrationNeu), QStringLiteral("C:\\ZVQ_Main\\UStu.dat"));
  EXPECT_EQ(QString(GLO.F_DiscussionTopics), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\DiscuTop.tps"));
  EXPECT_EQ(QString(GLO.LogonPicture), QStringLiteral("C:\\ZVQ_Main\\WaloMain.jpg"));
  EXPECT_EQ(QString(GLO.PhotoFolder), QStringLiteral("C:\\ZVQ_Main\\StuData\\"));
  GLO.UserID = "42";
  shell::setLearnerFilesAndMail();
  EXPECT_EQ(QString(GLO.F_Lexo_StuDontKnow), QStringLiteral("C:\\ZVQ_Main\\MyLexo\\42.voc"));
  EXPECT_EQ(QString(GLO.F_StudentNotes), QStringLiteral("C:\\ZVQ_Main\\MyLexo\\42.not"));
  EXPECT_EQ(SMTP.Port, 25);
  EXPECT_TRUE(QString(SMTP.Password).isEmpty()) << "no mail password in the program";
  EXPECT_EQ(QString(GLO.MailSubject), QStringLiteral("Student Data"));
  EXPECT_EQ(QString(GLO.MailToName), QStringLiteral("Teacher"));
}

TEST_F(Frame, TheLastExactlyNamedProgramLinkWins) {
  shell::loadDriveSetup(ctx);
  GLO.UserDir = ":\\ZVQ_Main";
  shell::setTableFileNames();
  auto& d = dict(ctx);
  d.Relate.MasterFiles.Open();
  for (auto [name, file] : {std::pair{"GLO:MovieRunner", "/opt/first"}, {"GLO:MovieRunner", "/opt/second"},
                            {"glo:movierunner", "/opt/wrong-case"}, {"GLO:ProgramRunner  ", "/opt/slides"}}) {
    d.Access.MasterFiles.primeRecord();
    d.MAF.GlobalName = name;
    d.MAF.FILENAME = file;
    ASSERT_EQ(d.Access.MasterFiles.insert(), tables::Status::Ok);
  }
  d.Relate.MasterFiles.Close();
  shell::readExternalPrograms(ctx);
  EXPECT_EQ(QString(GLO.MovieRunner), QStringLiteral("/opt/second"));
  EXPECT_EQ(QString(GLO.ProgramRunner), QStringLiteral("/opt/slides"));
}

// The program links and the leftovers of a killed run wait until the logon window is on screen,
// and are seen to while it is open, whatever the learner does there.
TEST_F(Frame, LinksAndLeftoversAreSeenToWhileTheLogonWindowIsOpen) {
  shell::loadDriveSetup(ctx);
  GLO.UserDir = ":\\ZVQ_Main";
  shell::setTableFileNames();
  auto& d = dict(ctx);
  d.Relate.MasterFiles.Open();
  d.Access.MasterFiles.primeRecord();
  d.MAF.GlobalName = "GLO:MovieRunner";
  d.MAF.FILENAME = "/opt/player";
  ASSERT_EQ(d.Access.MasterFiles.insert(), tables::Status::Ok);
  d.Relate.MasterFiles.Close();
  const QString leftover = tree.path("ZVQ_Main/MyLexo/.recording-Ab12Cd.wav");
  {
    QFile f(leftover);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
  }
  GLO.MovieRunner = "";

  Learner learner;
  bool readWhileOpen = false;
  bool clearedWhileOpen = false;
  learner.steps = {[&](QWidget* w) {
    // Both are late work of the opening, each in a turn of its own: wait for each, not for the first.
    readWhileOpen = QTest::qWaitFor([] { return GLO.MovieRunner.clipped() == QStringLiteral("/opt/player"); }, 3000);
    clearedWhileOpen = QTest::qWaitFor([&] { return !QFile::exists(leftover); }, 3000);
    click(w, "CancelButton");
  }};
  procedures::call(ctx, "Main");
  EXPECT_TRUE(readWhileOpen) << "the links are read while the logon window is open";
  EXPECT_TRUE(clearedWhileOpen) << "the leftover take is cleared while the logon window is open";
  EXPECT_EQ(shownWindow("Main"), nullptr) << "a cancelled logon opens no frame";
}

TEST(FrameStatusBar, DateAndTimeTexts) {
  struct Case {
    QDateTime when;
    const char* date;
    const char* time;
  } cases[] = {
      {QDateTime(QDate(2026, 12, 10), QTime(17, 30)), "Thursday, December 10, 2026", "5:30PM"},
      {QDateTime(QDate(2027, 1, 3), QTime(0, 5)), "Sunday, January 3, 2027", "12:05AM"},
      {QDateTime(QDate(2026, 7, 1), QTime(12, 0)), "Wednesday, July 1, 2026", "12:00PM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::statusDate(c.when), QString::fromLatin1(c.date));
    EXPECT_EQ(shell::statusTime(c.when), QString::fromLatin1(c.time));
  }
}

TEST_F(Frame, LogonOpensTheFrameWhichStartsTheHub) {
  Learner learner;
  learner.logOnAsDemo();
  QString title;
  QString date;
  bool hubShown = false;
  bool frameStayed = false;
  const std::function<void(QWidget*)> watch = [&](QWidget*) {
    QWidget* frame = shownWindow("Main");
    QWidget* hub = shownWindow("SelectionScreen");
    title = frame->windowTitle();
    date = frame->findChild<QLabel*>("StatusDate")->text();
    hubShown = true;
    hub->close();
    QTimer::singleShot(50, [&] {
      frameStayed = shownWindow("Main") != nullptr;
      if (QWidget* f = shownWindow("Main")) f->close();
    });
  };
  const int response = callFrameWatchingTheHub(watch);
  EXPECT_TRUE(hubShown);
  EXPECT_TRUE(frameStayed) << "closing the hub leaves the frame";
  EXPECT_EQ(title, QStringLiteral("Ruvo's Language Tutor - Student  VERSION 2012"));
  EXPECT_EQ(date, shell::statusDate(QDateTime::currentDateTime())) << "filled at once, before the first tick";
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_TRUE(INIMgr().fetchPlacement("Main").has_value()) << "the frame saved its position";
  EXPECT_EQ(QString(GLO.F_Lexo_StuDontKnow), QStringLiteral("C:\\ZVQ_Main\\MyLexo\\7.voc"));
}

// The toolbar's password and link buttons start their windows, each on a context of its own,
// and the frame stays usable beside them.
TEST_F(Frame, ToolbarStartsThePasswordChangeAndTheProgramLinks) {
  Learner learner;
  learner.logOnAsDemo();
  QStringList opened;
  int passwordRows = -1;
  const std::function<void(QWidget*)> watch = [&](QWidget*) {
    QWidget* frame = shownWindow("Main");
    auto* bar = frame->findChild<QToolBar*>("Toolbar");
    for (const char* name : {"BPsword", "BDefaultLinks"}) {
      QAction* action = frame->findChild<QAction*>(QLatin1String(name));
      if (!action) {
        ADD_FAILURE() << name;
        continue;
      }
      QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return shownWindow("PasswordChangeSTU") && shownWindow("Default_FileDirs"); }, 5000));
    for (const char* name : {"PasswordChangeSTU", "Default_FileDirs"}) {
      if (QWidget* w = shownWindow(name)) {
        opened << w->windowTitle();
        if (QStringLiteral("PasswordChangeSTU") == QLatin1String(name))
          passwordRows = w->findChild<QTableView*>("Browse:1")->model()->rowCount();
        w->close();
      }
    }
    for (QWidget* w : {shownWindow("SelectionScreen"), shownWindow("Main")})
      if (w) w->close();
  };
  callFrameWatchingTheHub(watch);
  EXPECT_EQ(opened, (QStringList{"Update Password & Email", "External Resources"}));
  EXPECT_EQ(passwordRows, 1) << "the logged-on learner's own record";
  EXPECT_TRUE(boxes.shown().empty()) << "no \"Procedure not defined\"";
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));
}

// The hub fills the frame's client area: the frame's toolbar, language fields and status bar stay
// in view beside it, a window started from the toolbar belongs to the frame (so a click on the hub
// never buries it), and Escape there closes neither the hub nor the frame.
TEST_F(Frame, TheHubFillsTheFrameAndStartedWindowsStayInFront) {
  Learner learner;
  learner.logOnAsDemo();
  bool checked = false;
  const std::function<void(QWidget*)> watch = [&](QWidget*) {
    auto* frame = qobject_cast<QMainWindow*>(shownWindow("Main"));
    QWidget* hub = shownWindow("SelectionScreen");
    checked = true;
    EXPECT_FALSE(hub->isWindow()) << "no window of its own beside the frame";
    EXPECT_EQ(hub->window(), frame);
    const QRect hubInFrame(hub->mapTo(frame, QPoint(0, 0)), hub->size());
    auto* bar = frame->findChild<QToolBar*>("Toolbar");
    QWidget* status = frame->findChild<QWidget*>("StatusBar");
    for (QWidget* w : {static_cast<QWidget*>(bar), status, frame->findChild<QWidget*>("GLO:LANGUAGEHOMESHOW")}) {
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->isVisible());
      EXPECT_FALSE(hubInFrame.intersects(QRect(w->mapTo(frame, QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
    }
    EXPECT_TRUE(frame->centralWidget()->geometry().contains(hubInFrame));
    // One menu bar: the hub's "File" is the frame's, whose items it already has.
    auto* hubWindow = qobject_cast<QMainWindow*>(hub);
    ASSERT_NE(hubWindow, nullptr);
    EXPECT_TRUE(!hubWindow->menuWidget() || !hubWindow->menuWidget()->isVisible());
    QStringList menus, fileItems;
    for (QAction* a : frame->menuBar()->actions()) {
      menus << a->text();
      if (a->menu() && a->text() == QStringLiteral("&File"))
        for (QAction* item : a->menu()->actions()) fileItems << item->text();
    }
    EXPECT_EQ(menus, QStringList{QStringLiteral("&File")});
    EXPECT_EQ(fileItems.count(QStringLiteral("E&xit")), 1) << fileItems.join(QLatin1Char('|')).toStdString();

    QTest::mouseClick(bar->widgetForAction(frame->findChild<QAction*>("TBAboutRuvo")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownWindow("About_Ruvo_Didedovo") != nullptr; }, 5000));
    QWidget* about = shownWindow("About_Ruvo_Didedovo");
    QTest::mouseClick(hub, Qt::LeftButton, {}, QPoint(hub->width() - 3, hub->height() - 3));
    ASSERT_NE(about->windowHandle(), nullptr);
    EXPECT_EQ(about->windowHandle()->transientParent(), frame->windowHandle()) << "kept above the frame and its hub";
    EXPECT_TRUE(about->isVisible());

    QTest::keyClick(hub, Qt::Key_Escape);
    QTest::keyClick(frame, Qt::Key_Escape);
    runQueuedEvents();
    EXPECT_TRUE(hub->isVisible());
    EXPECT_TRUE(frame->isVisible());
    about->close();
    frame->findChild<QAction*>("Exit")->trigger();
  };
  callFrameWatchingTheHub(watch);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));
}

// The language names come on the toolbar when a book is chosen (the third one only then): the
// home and learn fields and the third name keep their places and sizes whichever names they show.
TEST_F(Frame, TheToolbarsLanguageFieldsKeepTheirPlacesWhateverNamesTheyShow) {
  Learner learner;
  learner.logOnAsDemo();
  bool checked = false;
  const std::function<void(QWidget*)> watch = [&](QWidget*) {
    auto* frame = qobject_cast<QMainWindow*>(shownWindow("Main"));
    checked = true;
    auto* home = frame->findChild<QWidget*>("GLO:LANGUAGEHOMESHOW");
    auto* learn = frame->findChild<QWidget*>("GLO:LANGUAGELEARNSHOW");
    auto* third = frame->findChild<QLabel*>("GLO:LanguageThirdShow");
    ASSERT_TRUE(home && learn && third);
    // As wide as a learner's 1366x768 screen (offscreen's is narrower): the toolbar has its room.
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(1366, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->width() == 1366; }, 5000)) << "the frame is " << frame->width() << " wide";
    runQueuedEvents();
    auto places = [&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      std::string out;
      for (QWidget* w : {home, learn, static_cast<QWidget*>(third)}) {
        const QRect r = w->geometry();
        out += QStringLiteral("%1 %2,%3 %4x%5; ").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
      }
      return out;
    };
    const std::string before = places();
    // The widest names first: the frame shows the names at its next tick.
    for (const QString& name : {QStringLiteral("Português"), QStringLiteral("Hankukeo"), QStringLiteral("Türkçe")}) {
      GLO.LanguageHomeShow = name;
      GLO.LanguageLearnShow = name;
      GLO.LanguageThirdShow = name;
      ASSERT_TRUE(QTest::qWaitFor([&] { return third->text() == name; }, 5000));
      EXPECT_EQ(places(), before) << name.toStdString();
      EXPECT_GE(third->width(), third->sizeHint().width()) << name.toStdString() << " is cut";
    }
    frame->findChild<QAction*>("Exit")->trigger();
  };
  callFrameWatchingTheHub(watch);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));
}

// Password, Data Links and About are reached from the keyboard as a learner reaches them: Tab
// from the hub goes on to the frame's toolbar buttons, and Enter or Space presses the focused one.
TEST_F(Frame, TheToolbarButtonsAreReachedAndPressedFromTheKeyboard) {
  Learner learner;
  learner.logOnAsDemo();
  test::Watchdog watchdog(30000);
  QStringList reached, opened;
  const std::function<void(QWidget*)> watch = [&](QWidget*) {
    QWidget* frame = shownWindow("Main");
    // Tab, key by key, from wherever the focus is, until that button has it.
    auto tabTo = [&](const QString& name) {
      for (int presses = 0; presses < 80; ++presses) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return false;
        if (focus->objectName() == name) return true;
        QTest::keyClick(focus, Qt::Key_Tab);
      }
      return false;
    };
    const struct {
      const char* button;
      Qt::Key key;
      const char* window;
    } presses[] = {{"BPsword", Qt::Key_Return, "PasswordChangeSTU"},
                   {"BDefaultLinks", Qt::Key_Space, "Default_FileDirs"},
                   {"TBAboutRuvo", Qt::Key_Enter, "About_Ruvo_Didedovo"}};
    for (const auto& p : presses) {
      frame->activateWindow();
      QApplication::setActiveWindow(frame);
      if (!tabTo(QLatin1String(p.button))) continue;
      reached << p.button;
      QTest::keyClick(QApplication::focusWidget(), p.key);
      const QString name = QLatin1String(p.window);
      if (QTest::qWaitFor([&] { return shownWindow(name) != nullptr; }, 5000)) {
        opened << name;
        shownWindow(name)->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownWindow(name) == nullptr; }, 5000)) << p.window;
      }
    }
    frame->findChild<QAction*>("Exit")->trigger();
  };
  callFrameWatchingTheHub(watch);
  EXPECT_EQ(reached, (QStringList{"BPsword", "BDefaultLinks", "TBAboutRuvo"}));
  EXPECT_EQ(opened, (QStringList{"PasswordChangeSTU", "Default_FileDirs", "About_Ruvo_Didedovo"}));
  EXPECT_FALSE(watchdog.fired());
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));
}

// Exit from the frame while the hub, the program links and a form called from the password
// window are open: the form closes first, every started window runs its Kill and is freed, so
// nothing is left to be destroyed after the application object.
TEST_F(Frame, ExitEndsEveryStartedWindowAndItsFormFirst) {
  // A place kept from an earlier run, without a size: the window's Kill writes its size.
  INIMgr().savePlacement("Default_FileDirs", WindowPlacement{false, false, 40, 50, 0, 0});
  Learner learner;
  learner.logOnAsDemo();
  bool formWasOpen = false;
  QStringList leftOpen;
  const std::function<void(QWidget*)> watch = [&](QWidget*) {
    QWidget* frame = shownWindow("Main");
    auto* bar = frame->findChild<QToolBar*>("Toolbar");
    for (const char* name : {"BPsword", "BDefaultLinks"})
      QTest::mouseClick(bar->widgetForAction(frame->findChild<QAction*>(QLatin1String(name))), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownWindow("PasswordChangeSTU") && shownWindow("Default_FileDirs"); }, 5000));
    // The form runs in a loop of its own inside this one: Exit is pressed from there.
    QTimer::singleShot(50, [&] {
      formWasOpen = shownWindow("UpdatePasswordSTU") != nullptr;
      if (QWidget* f = shownWindow("Main")) f->findChild<QAction*>("Exit")->trigger();
      // Before the fix the form stayed open and the frame's loop with it.
      QTimer::singleShot(3000, [&] {
        for (const char* name : {"UpdatePasswordSTU", "PasswordChangeSTU", "Main"})
          if (QWidget* w = shownWindow(name)) {
            leftOpen << name;
            w->close();
          }
      });
    });
    QTest::mouseClick(shownWindow("PasswordChangeSTU")->findChild<QPushButton*>("Change:3"), Qt::LeftButton);
  };
  callFrameWatchingTheHub(watch);
  EXPECT_TRUE(formWasOpen);
  EXPECT_TRUE(leftOpen.isEmpty()) << leftOpen.join(", ").toStdString();
  EXPECT_TRUE(procedures::running().empty()) << "every started window was freed by the frame's end";
  for (const char* name : {"SelectionScreen", "PasswordChangeSTU", "Default_FileDirs", "UpdatePasswordSTU"})
    EXPECT_EQ(shownWindow(name), nullptr) << name;
  const auto kept = INIMgr().fetchPlacement("Default_FileDirs");
  ASSERT_TRUE(kept.has_value());
  EXPECT_GT(kept->width, 0) << "its Kill ran";
}

// A logout or shutdown sends SIGTERM: the running take is finished and the program ends the
// ordinary way, through the frame's end.
TEST_F(Frame, SigtermFinishesTheRecordingAndEndsThroughTheFrame) {
  LEXO_NEEDS_AUDIO();
  common::EndOnRequest endOnRequest;
  Learner learner;
  learner.logOnAsDemo();
  const QString take = tree.path("ZVQ_Main/MyLexo/D1AA1.wav");
  bool recorded = false;
  // The bound below ends with this test: a later test's own frame is not this one.
  QObject thisTest;
  const std::function<void(QWidget*)> watch = [&](QWidget*) {
    ASSERT_TRUE(sound::startRecording(take));
    recorded = test::waitForRecorded(200);
    ::raise(SIGTERM);
    QTimer::singleShot(3000, &thisTest, [] {
      if (QWidget* f = shownWindow("Main")) {
        ADD_FAILURE() << "the frame stayed open";
        f->close();
      }
    });
  };
  callFrameWatchingTheHub(watch);
  EXPECT_TRUE(recorded);
  EXPECT_FALSE(sound::isRecording());
  EXPECT_GT(test::readWav(take).frames, 0) << "the take was finished, not left in a temporary file";
  EXPECT_EQ(QDir(tree.path("ZVQ_Main/MyLexo")).entryList({".recording*"}, QDir::Files | QDir::Hidden), QStringList{});
  EXPECT_TRUE(procedures::running().empty());
}

TEST_F(Frame, CancelledLogonShowsNoFrameAndKeepsItsPosition) {
  INIMgr().savePlacement("Main", WindowPlacement{false, false, 5, 6, 700, 500});
  Learner learner;
  learner.steps = {[&](QWidget* w) { click(w, "CancelButton"); }};
  bool sawFrame = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] { sawFrame = sawFrame || shownWindow("Main") || shownWindow("SelectionScreen"); });
  poll.start(10);
  procedures::call(ctx, "Main");
  EXPECT_FALSE(sawFrame);
  EXPECT_EQ(INIMgr().fetchPlacement("Main"), (WindowPlacement{false, false, 5, 6, 700, 500}));
  EXPECT_TRUE(GLO.UserID.isBlank());
  EXPECT_EQ(GLO.LogonOK, 0);
}

}  // namespace
