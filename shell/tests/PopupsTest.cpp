// The timed popups, the about box and the character chart as real windows: timers, clicks,
// focus changes, the caller's texts cut to their fields, and the pictures of the data tree.
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Globals.h"
#include "platform/clock/ProgramClock.h"
#include "platform/ini/IniManager.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"
#include "shell/About_Ruvo_Didedovo.h"
#include "shell/Askew.h"
#include "shell/TimedPopup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lexo;
using dictionary::GLO;

namespace {

using test::callAndDrive;
using test::shownWindow;

// Labels are searched before entry fields. A missing child gives a text such as "<no Message1>",
// so a comparison fails with the child's name in its output instead of dereferencing null. The
// window itself must not be null.
QString textOf(QWidget* window, const QString& name) {
  if (auto* label = window->findChild<QLabel*>(name)) return label->text();
  if (auto* field = window->findChild<QLineEdit*>(name)) return field->text();
  return QStringLiteral("<no %1>").arg(name);
}

// Makes another top-level window the active one, as a click into another window would; the
// offscreen platform hands the activation round like a desktop does.
void activateAnotherWindow(QWidget& other) {
  other.show();
  other.activateWindow();
  // Activation arrives through the event loop, so this keeps processing events for up to two
  // seconds. A timeout is recorded as a failure but does not stop the test.
  EXPECT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, 2000)) << "the other window became active";
}

// True once a started procedure has ended and been freed: its Kill, which saves the position
// into the test's INI file, has run.
bool ended(const QPointer<WindowManager>& procedure) {
  // The QPointer turns null when the procedure object is destroyed. A test that reads a kept place
  // after a start has to wait here first, or it may read the INI file before the place is written.
  return QTest::qWaitFor([&] { return procedure.isNull(); }, 2000);
}

// Every test gets a fresh data tree, INI file and set of globals, so no kept place or message text
// passes from one test to the next.
class PopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    openIniManager(tree.path("Test.INI"));
    dictionary::resetGlobals();
    // Together the two values spell C:\ZVQ_Main, the root under which the windows look for their
    // pictures. Files that a test writes below ZVQ_Main/ in the tree are found through that path.
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    // The tests open these windows by name through procedures::call and procedures::start, so the
    // names have to be defined before a test body runs.
    shell::registerTimedPopups();
    shell::registerAboutBox();
    shell::registerAskew();
  }
  // gtest calls this before the fixture's members are destroyed, so the INI manager is closed
  // while the tree that holds its file still exists.
  void TearDown() override {
    closeIniManager();
    dictionary::resetGlobals();
  }

  // A real picture file of the given size under the data tree.
  void writePicture(const QString& relative, QSize size, const char* format) {
    const QString path = tree.path(relative);
    // QImage::save creates no folders, so the parent path is made first.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    // The format is passed explicitly, which lets a test put PNG content in a file named .gif. A
    // failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(image.save(path, format)) << path.toStdString();
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context caller;
};

// The empty subclasses share the fixture but give each kind of window its own suite name in the
// test output and in filters.
class TimedPopups : public PopupFixture {};
class AboutBox : public PopupFixture {};
class Askew : public PopupFixture {};

TEST_F(TimedPopups, EveryMemberHasItsTimerClosesOnItsFirstTimerEventAndKeepsNoPlaceItWasGiven) {
  // Timers count hundredths of a second: FlashOK's 100 is the 1000 ms that its own test advances
  // the clock by, so 300 means three seconds and 1000 means ten.
  const std::vector<std::pair<QString, int>> members = {
      {"FlashLost", 300}, {"FlashOK", 100},        {"FlashTimesUp", 300},   {"FlashWon", 300},
      {"SayShort", 200},  {"ShowNoRecords", 500},  {"Smiley", 1000},        {"ShowLexoImages", 300},
      {"FlashSaved", 300}, {"Champion", 1000},     {"ComputerOuch", 200},   {"NO", 300},
      {"Ouch", 200},      {"Yes", 200},            {"ShowWarning", 200},    {"ShowLogonWarning", 200},
  };
  for (const auto& [name, timer] : members) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(procedures::isDefined(name));
    shell::TimedPopup popup(caller, name);
    // This stays at -1 if the callback never runs, which no row of the table matches, so a skipped
    // callback shows up as a failure.
    int seenTimer = -1;
    bool seenOpen = false;
    // A zero timer fires only once an event loop runs, and here that is the loop inside Run(). The
    // callback therefore sees the popup opened with its original timer, before shortening it.
    QTimer::singleShot(0, [&] {
      seenTimer = popup.timer();
      seenOpen = popup.window() && popup.window()->isVisible();
      popup.setTimer(1);  // the first tick, whenever it comes, must close it
    });
    EXPECT_EQ(popup.Run(), RequestCancelled);
    EXPECT_TRUE(seenOpen);
    EXPECT_EQ(seenTimer, timer);
    EXPECT_FALSE(popup.window()->isVisible());
    EXPECT_FALSE(INIMgr().fetchPlacement(name).has_value()) << "the place it was given is not kept as its own";
  }
  // The loop checks only the names listed here. Comparing the counts makes the test fail when a
  // popup is added to the program without a row in this table.
  EXPECT_EQ(shell::TimedPopup::members().size(), members.size());
  EXPECT_TRUE(boxes.ids().empty());
}

// A game shows its popups started, with no caller waiting: a centred one opens in the middle of
// the screen, its frame counted, and keeps no place until the learner moves it; then it opens
// where the learner put it.
TEST_F(TimedPopups, AStartedCentredPopupOpensCentredAndKeepsOnlyThePlaceTheLearnerChose) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const char* name : {"FlashWon", "FlashLost"}) {
    SCOPED_TRACE(name);
    // One full life of a started popup: open, do something, close by a click, wait for its end.
    // Each ASSERT inside leaves only the lambda, so the checks after the call still run.
    auto openAndClose = [&](const std::function<void(QWidget*)>& whileOpen) {
      QPointer<WindowManager> popup = procedures::start(QLatin1String(name));
      ASSERT_FALSE(popup.isNull());
      QWidget* w = popup->window();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
      test::runQueuedEvents();  // painted: placed as it opened
      whileOpen(w);
      QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
      // Without this wait the next opening, or the INI lookup that follows, could come before the
      // popup has saved its place.
      EXPECT_TRUE(ended(popup));
    };
    QRect opened;
    openAndClose([&](QWidget* w) { opened = w->geometry(); });
    EXPECT_EQ(opened.topLeft(), screenfit::centredIn(area, opened.size(), screenfit::frameAllowance()));
    // geometry() leaves out the window frame, so the allowance is added back before the centres
    // are compared.
    const QRect outer = opened.marginsAdded(screenfit::frameAllowance());
    // One pixel of difference is rounding. In an area 800 wide whose centre is 399, a frame 301
    // wide leaves 499 spare pixels; starting at 249 its centre is 399, starting at 250 it is 400.
    EXPECT_LE(std::abs(outer.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - area.center().y()), 1);
    EXPECT_FALSE(INIMgr().fetchPlacement(QLatin1String(name)).has_value()) << "a place the learner never chose";

    const QPoint chosen = area.topLeft() + QPoint(60, 70);
    // Only the position changes and the size is kept, which stands in for the learner dragging the
    // window.
    openAndClose([&](QWidget* w) { w->setGeometry(QRect(chosen, w->size())); });
    const auto kept = INIMgr().fetchPlacement(QLatin1String(name));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(QPoint(kept->x, kept->y), chosen);
    // The third opening reads the place that the second one saved when it ended.
    openAndClose([&](QWidget* w) { opened = w->geometry(); });
    EXPECT_EQ(opened.topLeft(), chosen) << "it opens where the learner put it";
  }
}

TEST_F(TimedPopups, FlashOkClosesByItsOwnTimerWhileTheCallerWaits) {
  // Its one second is on the program's clock: still up a moment before, gone when it has passed.
  test::SeededDrivenTime time(1);
  bool seenOpen = false, openJustBefore = false;
  QTimer::singleShot(0, [&] {
    seenOpen = shownWindow("FlashOK") != nullptr;
    // 999 ms leaves the popup one millisecond short of its timer of 100 hundredths; the single
    // millisecond added below completes the 1000.
    ProgramClock::instance().advance(999);
    openJustBefore = shownWindow("FlashOK") != nullptr;
    ProgramClock::instance().advance(1);
  });
  EXPECT_EQ(procedures::call(caller, "FlashOK"), RequestCancelled);
  EXPECT_TRUE(seenOpen);
  EXPECT_TRUE(openJustBefore);
  EXPECT_EQ(shownWindow("FlashOK"), nullptr) << "the call returned only when the window had closed";
  // The answer reaches the caller twice, as the return value and in its context, and both must
  // agree.
  EXPECT_EQ(caller.GlobalResponse, RequestCancelled);
}

TEST_F(TimedPopups, AClickAnywhereClosesAtOnce) {
  struct Case {
    const char* member;
    const char* target;  // a child's name, or nullptr for the window itself
    Qt::MouseButton button;
    bool doubleClick;
  };
  const std::vector<Case> cases = {
      {"FlashLost", "Message1", Qt::LeftButton, false},
      {"Smiley", nullptr, Qt::RightButton, false},
      {"SayShort", "Message1", Qt::LeftButton, true},   // a read-only field
      {"FlashSaved", "Message2", Qt::RightButton, false},  // no context menu either
      {"ShowWarning", "Text2", Qt::LeftButton, false},
  };
  GLO.Message1 = "one";
  GLO.Message2 = "two";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    callAndDrive(caller, c.member, [&](QWidget* window) {
      QWidget* target = c.target ? window->findChild<QWidget*>(c.target) : window;
      // Leaves only the lambda on failure; the popup then stays up until something else, such as
      // its timer, closes it.
      ASSERT_NE(target, nullptr);
      if (c.doubleClick)
        QTest::mouseDClick(target, c.button);
      else
        QTest::mouseClick(target, c.button);
      // No events are processed between the click and this check, so the window has to close while
      // the click itself is being handled.
      EXPECT_FALSE(window->isVisible());
      // A context menu would be the active popup widget here, so null shows that the right click
      // on a field opened none.
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    });
  }
}

TEST_F(TimedPopups, AMiddleClickLeavesItOpen) {
  callAndDrive(caller, "Smiley", [](QWidget* window) {
    QTest::mouseClick(window, Qt::MiddleButton);
    // A close that was merely queued by the middle click gets its chance to run here, so a window
    // still visible has really ignored the button.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    // Ends the waiting call at once; Smiley's own timer would take ten seconds.
    QTest::mouseClick(window, Qt::LeftButton);
  });
}

TEST_F(TimedPopups, LosingTheFocusAfterHavingItClosesIt) {
  QWidget other;
  other.setObjectName("OtherWindow");
  other.resize(100, 80);
  bool wasActive = false;
  bool closed = false;
  callAndDrive(caller, "Smiley", [&](QWidget* window) {
    // The popup must have been active first, since only losing a focus it had counts. The three
    // waits in this lambda add up to six seconds at most, less than Smiley's ten, so a timer close
    // is not mistaken for a focus close.
    wasActive = QTest::qWaitFor([&] { return window->isActiveWindow(); }, 2000);
    EXPECT_TRUE(window->isVisible()) << "having the focus does not close it";
    activateAnotherWindow(other);
    closed = QTest::qWaitFor([&] { return !window->isVisible(); }, 2000);
    // If the focus change did not close the popup, a click does, so the call returns and the
    // failure is reported below.
    if (!closed) QTest::mouseClick(window, Qt::LeftButton);
  });
  EXPECT_TRUE(wasActive);
  EXPECT_TRUE(closed);
}

TEST_F(TimedPopups, LinesAreCutAtTheirFieldWidths) {
  // 26 small letters, 10 digits and 9 capitals make 45 characters, and the next text adds 5 to
  // make 50. As no character repeats, a wrong cut shows exactly where it fell.
  const QString long45 = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI");
  const QString long50 = long45 + QStringLiteral("JKLMN");
  struct Case {
    const char* member;
    const char* line;
    int width;
  };
  // Both sides of the limit are covered: a 45-character line cut to 40 ends in "ABCD", while the
  // same line in a field of 50 is shown whole.
  const std::vector<Case> cases = {
      {"FlashLost", "Message2", 40}, {"FlashLost", "Message1", 50}, {"FlashLost", "Message3", 40},
      {"FlashTimesUp", "Message1", 30}, {"FlashSaved", "Message3", 50},
  };
  GLO.Message1 = long50;
  GLO.Message2 = long45;
  GLO.Message3 = long45;
  // Proves that the global holds all 45 characters, so the cut to 40 seen below is made by the
  // window and not by the assignment.
  ASSERT_EQ(GLO.Message2.str(), long45);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.line);
    callAndDrive(caller, c.member, [&](QWidget* window) {
      const QString full = QString::fromLatin1(c.line) == QLatin1String("Message1") ? long50 : long45;
      // left() returns the whole text when the width exceeds its length, so the row with 45
      // characters in a field of 50 needs no special case.
      EXPECT_EQ(textOf(window, c.line), full.left(c.width));
      QTest::mouseClick(window, Qt::LeftButton);
    });
  }

  // A user name fills its 30 characters; the smiley texts their 20.
  GLO.UserName = long45;
  GLO.SmileyMessage1 = long45;
  callAndDrive(caller, "Smiley", [&](QWidget* window) {
    EXPECT_EQ(textOf(window, "UserName"), long45.left(30));
    EXPECT_EQ(textOf(window, "SmileyMessage1"), long45.left(20));
    QTest::mouseClick(window, Qt::LeftButton);
  });
}

TEST_F(TimedPopups, WarningsShowTheirCaptionAndLines) {
  GLO.Message1 = "Invalid Password";
  // The window shows whatever the global still holds, so a caller with fewer lines has to clear
  // the others itself.
  GLO.Message2 = "left from before";
  GLO.Message3 = "Please try again";
  callAndDrive(caller, "ShowLogonWarning", [](QWidget* window) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Warning"));
    EXPECT_EQ(textOf(window, "Message1"), QStringLiteral("Invalid Password"));
    EXPECT_EQ(textOf(window, "Message2"), QStringLiteral("left from before"));
    EXPECT_EQ(textOf(window, "Message3"), QStringLiteral("Please try again"));
    EXPECT_TRUE(window->findChild<QLabel*>("Message1")->font().bold());
    QTest::mouseClick(window, Qt::LeftButton);
  });
  callAndDrive(caller, "ShowWarning", [](QWidget* window) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Warning"));
    // ShowWarning brings its own fixed lines in children named Text1 to Text5, so the messages set
    // above must not appear in it.
    const QStringList expected = {"Your Home Language and", "Language To Learn are the same!", "Change one of them!!",
                                  "Home Language=medium of instruction", "Learn Language=language you are learning"};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(textOf(window, QStringLiteral("Text%1").arg(i + 1)), expected[i]);
    QTest::mouseClick(window, Qt::LeftButton);
  });
  EXPECT_EQ(QString(GLO.Message1), QStringLiteral("Invalid Password")) << "popups write no global";
}

TEST_F(TimedPopups, PicturesComeFromTheDataTreeAndAMissingOneShowsNothing) {
  writePicture("ZVQ_Main/Icons/Ohno.ico", QSize(32, 32), "ICO");
  writePicture("ZVQ_Main/Icons/Dice6.ico", QSize(16, 16), "ICO");
  // The file is written as Cat.jpg but asked for as cat.jpg below, so the lookup has to ignore
  // letter case even where the file system does not.
  writePicture("ZVQ_Main/LexoImag/Cat.jpg", QSize(64, 48), "JPG");
  // The wallpaper is read by its content, whatever its name says.
  writePicture("ZVQ_Main/Icons/Wizbck02.gif", QSize(8, 8), "PNG");
  // The path begins at the colon. ShowLexoImages puts the drive "C" in front and finds the file;
  // Champion uses the path unchanged and finds nothing.
  GLO.ImagePath = ":\\ZVQ_Main\\LexoImag\\cat.jpg";

  struct Case {
    const char* member;
    QSize picture;  // empty: no picture shown
  };
  const std::vector<Case> cases = {
      {"FlashLost", QSize(32, 32)},       // "Ohno.ico" from "\Icons\"
      {"Yes", QSize()},                   // "Facelagh.ico" is not installed
      {"ShowLexoImages", QSize(64, 48)},  // the data drive added to GLO:ImagePath
      {"Champion", QSize()},              // GLO:ImagePath as it stands needs a drive letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    callAndDrive(caller, c.member, [&](QWidget* window) {
      auto* picture = window->findChild<QLabel*>("Picture");
      ASSERT_NE(picture, nullptr);
      // A default QSize is -1 by -1 and counts as invalid, whereas an empty pixmap reports 0 by 0,
      // so the "no picture" rows are translated before comparing.
      EXPECT_EQ(picture->pixmap().size(), c.picture.isValid() ? c.picture : QSize(0, 0));
      QTest::mouseClick(window, Qt::LeftButton);
    });
  }

  callAndDrive(caller, "SayShort", [](QWidget* window) {
    // The wallpaper is painted through the palette's window brush, so it is looked for there and
    // not in a child label.
    EXPECT_FALSE(window->palette().window().texture().isNull()) << "the wallpaper is shown";
    QTest::mouseClick(window, Qt::LeftButton);
  });

  // The smiley's photo is loaded but never shown.
  writePicture("ZVQ_Main/StuData/42.jpg", QSize(20, 30), "JPG");
  GLO.StudentPhoto = "C:\\ZVQ_Main\\StuData\\42.jpg";
  callAndDrive(caller, "Smiley", [](QWidget* window) {
    auto* photo = window->findChild<QLabel*>("StudentPhoto");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->pixmap().size(), QSize(20, 30));
    EXPECT_FALSE(photo->isVisible());
    QTest::mouseClick(window, Qt::LeftButton);
  });
  EXPECT_TRUE(boxes.ids().empty()) << "a missing picture is no error";
}

TEST_F(AboutBox, StartedBesideTheFrameItShowsItsTextsAndClosesOnItsFirstTimerEvent) {
  writePicture("ZVQ_Main/Icons/Cartoon.gif", QSize(40, 40), "PNG");
  // A place kept from an earlier run, without a size: the window's Kill writes its size.
  INIMgr().savePlacement("About_Ruvo_Didedovo", WindowPlacement{false, false, 40, 50, 0, 0});
  // Counts are compared with this starting value, so the checks do not depend on what is already
  // running.
  const size_t before = procedures::running().size();
  // start() returns without waiting for the window to close, which is why two boxes can be open
  // together.
  QPointer<WindowManager> first = procedures::start("About_Ruvo_Didedovo");
  QPointer<WindowManager> second = procedures::start("About_Ruvo_Didedovo");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->window(), second->window()) << "each press opens a box of its own";
  EXPECT_EQ(procedures::running().size(), before + 2);
  QWidget* window = first->window();
  EXPECT_EQ(first->timer(), 1000);
  EXPECT_EQ(window->objectName(), QStringLiteral("About_Ruvo_Didedovo"));
  EXPECT_TRUE(window->windowTitle().isEmpty());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(textOf(window, "StringDemo"), QStringLiteral("Language Training Courses"));
  EXPECT_EQ(textOf(window, "String3_2"), QStringLiteral("2012 - GOLD"));
  EXPECT_EQ(textOf(window, "String1"), QStringLiteral("Tolvane Software Solutions"));
  EXPECT_TRUE(textOf(window, "String5").contains(QStringLiteral("@example.org")));
  EXPECT_EQ(window->findChild<QLabel*>("Image2")->pixmap().size(), QSize(40, 40));

  // The boxes open with a ten-second timer; one hundredth of a second lets both end well inside
  // the two seconds that ended() waits.
  first->setTimer(1);
  second->setTimer(1);
  EXPECT_TRUE(ended(first));
  EXPECT_TRUE(ended(second));
  EXPECT_EQ(procedures::running().size(), before);
  // The place stored at the top had width 0, so a positive width can only have been written since.
  // A missing entry falls back to a default placement instead of throwing.
  EXPECT_GT(INIMgr().fetchPlacement("About_Ruvo_Didedovo").value_or(WindowPlacement{}).width, 0) << "its Kill kept its size";
}

TEST_F(AboutBox, CalledItWaitsForAClickAndStartedItClosesWhenAnotherWindowIsChosen) {
  // A place kept from an earlier run, without a size: the window's Kill writes its size.
  INIMgr().savePlacement("About_Ruvo_Didedovo", WindowPlacement{false, false, 40, 50, 0, 0});
  callAndDrive(caller, "About_Ruvo_Didedovo", [](QWidget* window) {
    // The click lands on a child label, not on the window's own surface, and must still close the
    // box.
    QTest::mouseClick(window->findChild<QLabel*>("String1"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
  });

  QWidget frame;
  frame.setObjectName("Frame");
  frame.resize(300, 200);
  QPointer<WindowManager> about = procedures::start("About_Ruvo_Didedovo");
  ASSERT_NE(about, nullptr);
  // Guarded because the window may be destroyed while the wait below processes events; the
  // condition then turns false instead of reading a dead pointer.
  QPointer<QWidget> window = about->window();
  // The box has to become active before the other window takes over, as it closes on losing a
  // focus it had.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window && window->isActiveWindow(); }, 2000));
  activateAnotherWindow(frame);
  EXPECT_TRUE(ended(about));
}

TEST_F(Askew, EachStartOpensAChartOfTheEighteenLinesThatCloseEndsAlone) {
  // A place kept from an earlier run, without a size: the window's Kill writes its size.
  INIMgr().savePlacement("Askew", WindowPlacement{false, false, 40, 50, 0, 0});
  // QString reads these literals as UTF-8, so this source file has to stay saved in that encoding
  // for the accented letters to match.
  const QStringList expected = {
      "ä= alt + 132", "Ä= alt + 142", "ü= alt + 129", "Ü= alt + 154", "ö= alt + 148", "Ö= alt + 153",
      "ô= alt + 147", "ê= alt + 136", "ë= alt + 137", "ï= alt + 139", "ñ= alt + 164", "Ñ= alt + 165",
      "¿= alt + 168", "á= alt + 160", "é= alt + 130", "ó= alt + 162", "ú= alt + 163", "ß= alt + 225",
  };
  const size_t before = procedures::running().size();
  QPointer<WindowManager> first = procedures::start("Askew");
  QPointer<WindowManager> second = procedures::start("Askew");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(procedures::running().size(), before + 2);

  QWidget* window = first->window();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("ASCII Codes"));
  EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
  QStringList shown;
  // Counting stops at the first missing number, so a gap in the LineN names shortens the list and
  // fails the comparison after the loop.
  for (int i = 1; window->findChild<QLabel*>(QStringLiteral("Line%1").arg(i)); ++i) {
    auto* line = window->findChild<QLabel*>(QStringLiteral("Line%1").arg(i));
    shown << line->text();
    // Fixed pitch as the learner sees it: the resolved font gives every character one width.
    const QFontMetrics metrics(line->font());
    // Wide, narrow and blank characters are all measured against "i", which a proportional font
    // would normally draw narrower than "M".
    for (const QString& c : {QStringLiteral("M"), QStringLiteral("="), QStringLiteral("1"), QStringLiteral(" ")})
      EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QStringLiteral("i"))) << i;
  }
  EXPECT_EQ(shown, expected);

  auto* close = window->findChild<QPushButton*>("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), QStringLiteral("&Close"));
  // A default button is also pressed by Enter, so the chart can be closed without the mouse.
  EXPECT_TRUE(close->isDefault());
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(ended(first));
  // Exactly one procedure has gone, so closing a chart ends its own procedure and leaves the other
  // running.
  EXPECT_EQ(procedures::running().size(), before + 1);
  EXPECT_TRUE(second->window()->isVisible()) << "the other chart stays open";
  EXPECT_GT(INIMgr().fetchPlacement("Askew").value_or(WindowPlacement{}).width, 0) << "its Kill kept its size";

  // The second chart must end inside the test: its Kill writes to the INI file, which TearDown
  // closes.
  QTest::mouseClick(second->window()->findChild<QPushButton*>("Close"), Qt::LeftButton);
  EXPECT_TRUE(ended(second));
}

}  // namespace
