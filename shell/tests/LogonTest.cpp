// The logon window driven like a learner drives it: real key presses and clicks on the real
// window, against the demo register.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/Pass_Logon.h"
#include "shell/ShellProcedures.h"
#include "LogonDriver.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

class Logon : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::ProgramStarted));
    GLO.UnitName = "Student Trainer";
    endedWith = -1;
    shell::Pass_Logon::endProgram = recordEnd;
  }
  void TearDown() override { endLearnerSession(); }

  void run(Learner&) { procedures::call(ctx, "Pass_Logon"); }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
};

TEST_F(Logon, DemoLearnerLogsOnWithTheLanguagesOfHisRecord) {
  Learner learner;
  learner.steps = {
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "007"); },
      [&](QWidget* w) {
        EXPECT_TRUE(learner.edit(w, "LOC:Password")->isVisible());
        EXPECT_EQ(learner.edit(w, "LOC:UserShow")->text(), QStringLiteral("Anna Demo"));
        learner.type(w, "LOC:Password", "ABC123");  // stored in lower case: case never matters
      },
      [&](QWidget* w) {
        auto* ok = w->findChild<QPushButton*>("OkButton");
        EXPECT_TRUE(ok->isVisible());
        QTest::mouseClick(ok, Qt::LeftButton);
      },
  };
  run(learner);
  EXPECT_EQ(GLO.LogonOK, 1);
  EXPECT_EQ(GLO.UserID.clipped(), QStringLiteral("007")) << "the typed text, leading zeros kept";
  EXPECT_EQ(GLO.UserName.clipped(), QStringLiteral("Anna Demo"));
  EXPECT_EQ(GLO.LanguageHome.str(), QStringLiteral("2"));
  EXPECT_EQ(GLO.LanguageLearn.str(), QStringLiteral("1"));
  EXPECT_EQ(GLO.LanguageThird.str(), QStringLiteral("3"));
  EXPECT_EQ(GLO.StudentPhoto.str(), QStringLiteral("C:\\ZVQ_Main\\StuData\\7.jpg"));
  EXPECT_TRUE(learner.warnings.isEmpty());
  EXPECT_EQ(GLO.LanguageHomeShow.clipped(), QStringLiteral("Home???"));
}

TEST_F(Logon, WrongPasswordThenRightOne) {
  Learner learner;
  learner.steps = {
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "7"); },
      [&](QWidget* w) { learner.type(w, "LOC:Password", "wrong"); },
      [&](QWidget* w) {
        EXPECT_TRUE(learner.edit(w, "LOC:Password")->text().isEmpty());
        EXPECT_EQ(GLO.LogonOK, 0);
        learner.type(w, "LOC:Password", "abc123");
      },
      [&](QWidget* w) { click(w, "OkButton"); },
  };
  run(learner);
  EXPECT_EQ(learner.warnings, QStringList{"Invalid Password"});
  EXPECT_EQ(GLO.LogonOK, 1);
}

// Keys go where the focus is, as on a keyboard: after the "Invalid Password" popup the retyped
// password lands in the password entry without a click or Tab.
TEST_F(Logon, AfterAWrongPasswordTheRetypedOneGoesIntoThePasswordEntry) {
  Learner learner;
  auto typeWhereTheFocusIs = [](const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  };
  QString focusAfterPopup;
  learner.steps = {
      [&](QWidget*) { typeWhereTheFocusIs("7"); },
      [&](QWidget*) { typeWhereTheFocusIs("wrong"); },
      [&](QWidget*) {
        focusAfterPopup = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        typeWhereTheFocusIs("abc123");
      },
      [&](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("OkButton"), Qt::LeftButton); },
  };
  run(learner);
  EXPECT_EQ(learner.warnings, QStringList{"Invalid Password"});
  EXPECT_EQ(focusAfterPopup, QStringLiteral("LOC:Password"));
  EXPECT_EQ(GLO.LogonOK, 1);
}

// The company button opens the about box even with half a password typed; that is no failure.
TEST_F(Logon, TheCompanyButtonAfterTypingOpensTheAboutBoxAndCountsNothing) {
  Learner learner;
  bool aboutShown = false;
  learner.steps = {
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "7"); },
      [&](QWidget* w) {
        QLineEdit* password = learner.edit(w, "LOC:Password");
        password->setFocus();
        QTest::keyClicks(password, "ab");
        QTimer::singleShot(100, [&] {
          aboutShown = shownWindow("About_Ruvo_Didedovo") != nullptr;
          if (QWidget* about = shownWindow("About_Ruvo_Didedovo")) about->close();
        });
        QTest::mouseClick(w->findChild<QPushButton*>("ButtonRuvo"), Qt::LeftButton);
        EXPECT_EQ(password->text(), QStringLiteral("ab")) << "what was typed stays";
      },
      [&](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("CancelButton"), Qt::LeftButton); },
  };
  run(learner);
  EXPECT_TRUE(aboutShown);
  EXPECT_TRUE(learner.warnings.isEmpty()) << learner.warnings.join(", ").toStdString();
}

// The picture is decoded after the window's first paint, but the window is painted at its final
// size from the start: the picture's place is kept from the file's header.
TEST_F(Logon, ThePictureComesAfterTheFirstPaintInThePlaceItKeeps) {
  GLO.LogonPicture = dataRoot() + QStringLiteral("\\WaloMain.jpg");
  const QSize pictureSize = QImageReader(paths::resolve(GLO.LogonPicture.clipped()).localPath).size();
  ASSERT_TRUE(pictureSize.isValid()) << "the demo tree's logon picture";
  struct AtFirstPaint : QObject {
    bool seen = false;
    bool pictureShown = false;
    QRect place;
    QSize window;
    bool eventFilter(QObject* watched, QEvent* event) override {
      // The first paint of the window or of any control in it.
      auto* painted = qobject_cast<QWidget*>(watched);
      QWidget* w = painted ? painted->window() : nullptr;
      if (!seen && event->type() == QEvent::Paint && w && w->objectName() == QLatin1String("Pass_Logon")) {
        const auto* image = w->findChild<QLabel*>("Image1");
        seen = true;
        pictureShown = !image->pixmap().isNull();
        place = image->geometry();
        window = w->size();
      }
      return false;
    }
  } atFirstPaint;
  qApp->installEventFilter(&atFirstPaint);
  QSize shown;
  QRect place;
  QSize window;
  Learner learner;
  learner.steps = {
      [&](QWidget* w) {
        // The step may come before the window's first paint: the paint is what it looks at.
        for (int turns = 0; !atFirstPaint.seen && turns < 1000; ++turns)
          QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window::fillNow(w);
        const auto* image = w->findChild<QLabel*>("Image1");
        shown = image->pixmap().size();
        place = image->geometry();
        window = w->size();
        QTest::mouseClick(w->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
      },
  };
  run(learner);
  qApp->removeEventFilter(&atFirstPaint);
  ASSERT_TRUE(atFirstPaint.seen);
  EXPECT_FALSE(atFirstPaint.pictureShown) << "decoded after the first paint";
  EXPECT_EQ(shown, pictureSize) << "then shown whole";
  EXPECT_EQ(place, atFirstPaint.place) << "in the place it had at the first paint";
  EXPECT_EQ(window, atFirstPaint.window);
}

// The picture's place comes from the JPEG frame header before the picture is decoded: a head
// read byte by byte from the file, which must never read past what the file holds.
TEST(LogonPicture, TheFrameSizeIsReadFromTheHeadOrNotAtAll) {
  const QByteArray soi("\xFF\xD8", 2);
  const QByteArray app0 = QByteArray("\xFF\xE0\x00\x06", 4) + QByteArray("JFIF", 4);
  const QByteArray sof0 = QByteArray("\xFF\xC0\x00\x11\x08\x00\xB4\x00\xF0", 9) + QByteArray(8, '\0');  // 240 x 180
  const QByteArray sof2 = QByteArray("\xFF\xC2\x00\x11\x08\x01\x00\x02\x00", 9) + QByteArray(8, '\0');  // 512 x 256
  const QByteArray dht("\xFF\xC4\x00\x04\x00\x00", 6);  // a table, not a frame, though in the frame markers' range
  struct Case {
    const char* what;
    QByteArray bytes;
    QSize size;
  } cases[] = {
      {"a frame after an application segment", soi + app0 + sof0, {240, 180}},
      {"a progressive frame after a table", soi + dht + sof2, {512, 256}},
      {"fill bytes before a marker", soi + QByteArray("\xFF\xFF", 2) + sof0, {240, 180}},
      {"no JPEG", QByteArray("\x89PNG\r\n\x1A\n", 8) + sof0, {}},
      {"the scan before any frame", soi + QByteArray("\xFF\xDA\x00\x02", 4) + sof0, {}},
      {"a segment longer than the file", soi + QByteArray("\xFF\xE1\xFF\xF0", 4), {}},
      {"a frame cut short", soi + sof0.left(7), {}},
      {"a length below its own two bytes", soi + QByteArray("\xFF\xE0\x00\x01", 4) + sof0, {}},
      {"a frame of no size", soi + QByteArray("\xFF\xC0\x00\x11\x08\x00\x00\x00\x00", 9), {}},
      {"an empty file", QByteArray(), {}},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    EXPECT_EQ(shell::jpegFrameSize(path), c.size) << c.what;
  }
  EXPECT_FALSE(shell::jpegFrameSize(dir.filePath(QStringLiteral("missing.jpg"))).isValid());
}

TEST_F(Logon, RefusedIdsAndTheMasterLogon) {
  struct Case {
    QString id;
    QString password;
    QStringList warnings;
    int logonOk;
    QString userId;
  } cases[] = {
      {"3", "old333", {"Access Denied"}, 0, ""},             // archived
      {"999", "x", {"User ID not on file"}, 0, ""},          // no such student
      {"..\\7", "abc123", {"User ID not on file"}, 0, ""},   // not a number: never a file name
      {"kwz", "TuvWem", {}, 1, "Master"},                   // master ID in lower case
      {"KWZ", "tuvwem", {"Invalid Password"}, 0, ""},       // master password's case counts
  };
  for (const Case& c : cases) {
    resetGlobals();
    shell::setFixedTexts();
    shell::loadDriveSetup(ctx);
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.PictureExtension = ".jpg";
    shell::setTableFileNames();
    Learner learner;
    learner.steps = {
        [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", c.id); },
        [&](QWidget* w) {
          if (learner.edit(w, "LOC:Password")->isVisible()) learner.type(w, "LOC:Password", c.password);
        },
        [&](QWidget* w) { click(w, GLO.LogonOK ? "OkButton" : "CancelButton"); },
    };
    run(learner);
    EXPECT_EQ(learner.warnings, c.warnings) << qPrintable(c.id);
    EXPECT_FALSE(boxes.sawId(shell::NoLearnerOnFileMessage)) << qPrintable(c.id) << ": the register holds learners";
    EXPECT_EQ(GLO.LogonOK, c.logonOk) << qPrintable(c.id);
    EXPECT_EQ(GLO.UserID.clipped(), c.userId) << qPrintable(c.id);
  }
}

// Started where no data tree is (a launcher starts the program in the home folder): the first
// start makes the drive set-up and an empty register as always; the first refused user ID then
// also says, once, which register holds no learner, where the data tree is looked for and how to
// point the program at one.  A register with learners never says so.
TEST(LogonWithoutDataTree, AnEmptyRegisterIsExplainedOnceWithWhereTheDataTreeIsLookedFor) {
  installContextHooks();
  resetGlobals();
  test::DataTree home;  // an empty folder, as the home folder of a first start
  MessageBoxWatcher boxes;
  Context ctx;
  openIniManager(home.path(QStringLiteral("LexoStudent2012_GOLD.INI")));
  shell::registerShellProcedures();
  shell::setFixedTexts();
  shell::loadDriveSetup(ctx);
  GLO.UserDir = ":\\ZVQ_Main";
  GLO.PictureExtension = ".jpg";
  shell::setTableFileNames();
  shell::Pass_Logon::endProgram = recordEnd;
  endedWith = -1;
  Learner learner;
  learner.steps = {
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "7"); },
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "8"); },
      [&](QWidget* w) { click(w, "CancelButton"); },
  };
  procedures::call(ctx, "Pass_Logon");
  EXPECT_EQ(learner.warnings, QStringList({"User ID not on file", "User ID not on file"})) << "the Part's answer stays";
  EXPECT_TRUE(QFile::exists(home.path("ProgPath.cfg")));
  std::vector<ShownMessage> notices;
  for (const ShownMessage& m : boxes.shown())
    if (m.id == shell::NoLearnerOnFileMessage) notices.push_back(m);
  ASSERT_EQ(notices.size(), 1u) << "once, not with every ID";
  const QString text = notices.front().text;
  for (const QString& part : {home.path("ZVQ_Main/UStu.dat") + QStringLiteral(" holds no learner"),
                              QStringLiteral("looked for in ") + home.root(), QStringLiteral("LEXO_DRIVE_C"),
                              QStringLiteral("lexo-demo-tree")})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in: " << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("C:\\"))) << text.toStdString();
  endLearnerSession();
}

TEST_F(Logon, ANewIdTakesBackTheEarlierPasswordCheck) {
  Learner learner;
  learner.steps = {
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "7"); },
      [&](QWidget* w) { learner.type(w, "LOC:Password", "abc123"); },
      [&](QWidget* w) {
        EXPECT_EQ(GLO.LogonOK, 1);
        learner.type(w, "LOC:Pass_ID", "12");
      },
      [&](QWidget* w) {
        EXPECT_EQ(GLO.LogonOK, 0) << "the window shows learner 12 now";
        EXPECT_FALSE(w->findChild<QPushButton*>("OkButton")->isVisible());
        EXPECT_EQ(learner.edit(w, "LOC:UserShow")->text(), QStringLiteral("Carla Muster"));
        click(w, "CancelButton");
      },
  };
  run(learner);
  EXPECT_EQ(GLO.LogonOK, 0) << "Cancel always ends the program";
}

TEST_F(Logon, ThreeFailuresThenSuccessAndTheFourthFailureEndsTheProgram) {
  {
    Learner learner;
    learner.steps = {
        [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "7"); },
        [&](QWidget* w) { learner.type(w, "LOC:Password", "bad1"); },
        [&](QWidget* w) { learner.type(w, "LOC:Password", "bad2"); },
        [&](QWidget* w) { learner.type(w, "LOC:Password", "bad3"); },
        [&](QWidget* w) { learner.type(w, "LOC:Password", "abc123"); },
        [&](QWidget* w) { click(w, "OkButton"); },
    };
    run(learner);
    EXPECT_EQ(GLO.LogonOK, 1);
    EXPECT_EQ(endedWith, -1);
  }
  Learner learner;
  learner.steps = {
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "999"); },
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "7"); },
      [&](QWidget* w) { learner.type(w, "LOC:Password", "bad"); },
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "3"); },
      [&](QWidget* w) { learner.type(w, "LOC:Pass_ID", "998"); },
  };
  run(learner);
  EXPECT_EQ(learner.warnings, QStringList({"User ID not on file", "Invalid Password", "Access Denied", "User ID not on file",
                                           "Access Denied"}));
  EXPECT_EQ(GLO.Message2.clipped(), QStringLiteral("Access D e n i e d"));
  EXPECT_EQ(GLO.Message3.clipped(), QStringLiteral("A c c e s s  D e n i e d"));
  EXPECT_EQ(endedWith, shell::LogonRefusedExitCode);
}

// The real end: the process stops at once with a non-zero code and saves nothing.
TEST(LogonDeath, FourthFailureEndsTheProcessWithoutSaving) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The death test's child runs this body again: it takes the parent's folder from the
  // environment, so parallel runs of the suite never share one.
  const char* const folderVariable = "LEXO_LOGON_DEATH_DIR";
  const QString folder = qEnvironmentVariableIsSet(folderVariable)
                             ? qEnvironmentVariable(folderVariable)
                             : QDir::temp().filePath(QStringLiteral("lexo-logon-death-%1").arg(QCoreApplication::applicationPid()));
  qputenv(folderVariable, folder.toLocal8Bit());
  QDir(folder).removeRecursively();
  ASSERT_TRUE(copyDemoTree(folder));
  {
    QFile ini(folder + "/LexoStudent2012_GOLD.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\nMaximize=Yes\nMinimize=No\nXPos=1\nYPos=2\nWidth=3\nHeight=4\n");
  }
  auto runProgram = [&] {
    paths::setStartFolder(folder);
    test::MessageBoxWatcher boxes;
    installContextHooks();
    shell::registerShellProcedures();
    openIniManager(folder + "/LexoStudent2012_GOLD.INI");
    Learner learner;
    for (const char* id : {"1", "2", "4", "5"}) learner.steps.push_back([&learner, id](QWidget* w) { learner.type(w, "LOC:Pass_ID", id); });
    procedures::call(Context::mainContext(), "Main");
    std::exit(0);
  };
  EXPECT_EXIT(runProgram(), ::testing::ExitedWithCode(shell::LogonRefusedExitCode), "");
  // The frame's position is untouched and the logon saved nothing; the warning popups were
  // placed by the program, never by the learner, so they keep no place either.
  IniFile after(folder + "/LexoStudent2012_GOLD.INI");
  EXPECT_EQ(after.fetchPlacement("Main"), (WindowPlacement{true, false, 1, 2, 3, 4}));
  EXPECT_FALSE(after.sections().contains("Pass_Logon", Qt::CaseInsensitive));
  EXPECT_FALSE(after.sections().contains("ShowLogonWarning", Qt::CaseInsensitive));
  QDir(folder).removeRecursively();
  qunsetenv(folderVariable);
}

}  // namespace
