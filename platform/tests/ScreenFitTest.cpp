// Windows kept on the screen: stored placements checked against the screen's area, windows
// larger than the screen fitted, no window growing by itself.  The offscreen platform's screen
// (800x600) stands for a small laptop screen.
#include "TestSupport.h"
#include "platform/ini/IniManager.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>
#include <map>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

TEST(ScreenFit, PlacementsAreKeptInsideTheArea) {
  const QRect area(0, 0, 1366, 728);  // 1366x768 less a task bar
  const QMargins frame(4, 32, 4, 4);
  const QSize fallback(400, 300);
  const QSize minimum(200, 100);
  struct Case {
    const char* what;
    qint64 x, y, width, height;
    QRect expected;
  };
  const Case cases[] = {
      {"inside stays", 100, 120, 500, 400, QRect(100, 120, 500, 400)},
      {"title bar above the screen", 100, -120, 500, 400, QRect(100, 32, 500, 400)},
      {"far right", INT_MAX, 50, 500, 400, QRect(1366 - 4 - 500, 50, 500, 400)},
      {"far left and below", -30000, 30000, 500, 400, QRect(4, 728 - 4 - 400, 500, 400)},
      {"larger than the area: its own size", 0, 0, 3000, 2000, QRect(4, 32, 400, 300)},
      {"huge size at huge place", INT_MAX, INT_MAX, INT_MAX, INT_MAX, QRect(1366 - 4 - 400, 728 - 4 - 300, 400, 300)},
      {"as large as the area", 0, 0, 1358, 692, QRect(4, 32, 1358, 692)},
      {"no size keeps the window's", 10, 40, 0, -5, QRect(10, 40, 400, 300)},
      {"smaller than its minimum", 10, 40, 20, 20, QRect(10, 40, 200, 100)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(screenfit::placeWithin(c.x, c.y, c.width, c.height, fallback, minimum, area, frame), c.expected)
        << c.what;
  // An area that does not start at 0 (a second screen) and one smaller than the minimum.
  EXPECT_EQ(screenfit::placeWithin(0, 0, 500, 400, fallback, minimum, QRect(1920, 100, 800, 600), frame),
            QRect(1924, 132, 500, 400));
  EXPECT_EQ(screenfit::placeWithin(0, 0, 500, 400, fallback, QSize(900, 900), QRect(0, 0, 640, 480), frame),
            QRect(4, 32, 632, 444));
  EXPECT_EQ(screenfit::placeWithin(0, 0, 500, 400, QSize(2000, 1500), minimum, QRect(0, 0, 640, 480), frame),
            QRect(4, 32, 500, 400))
      << "a window larger than the area is bounded by it";
  EXPECT_EQ(screenfit::placeWithin(0, 0, 0, 0, QSize(2000, 1500), minimum, QRect(0, 0, 640, 480), frame),
            QRect(4, 32, 632, 444));
}

// A window with no place of its own opens over the window it came from, whole on the screen:
// the drill window (818 high) called from a grammar menu low on a 1920x1080 screen, the tool's
// frame taller than what is left below it.
TEST(ScreenFit, AFirstPlaceIsOverItsCallerAndWholeOnTheScreen) {
  const QRect area(0, 0, 1920, 1040);  // 1920x1080 less a task bar
  const QMargins frame(4, 32, 4, 4);
  const QSize minimum(200, 100);
  struct Case {
    const char* what;
    QSize size;
    QRect over;
    QRect expected;
  };
  const Case cases[] = {
      {"no caller: centred", QSize(800, 600), QRect(), QRect(560, 234, 800, 600)},
      {"over its caller", QSize(400, 300), QRect(100, 100, 1000, 700), QRect(400, 314, 400, 300)},
      {"a tall window over a caller low on the screen", QSize(553, 818), QRect(600, 500, 700, 500),
       QRect(673, 218, 553, 818)},
      {"a wide window over a caller at the right edge", QSize(1200, 300), QRect(1700, 200, 220, 300),
       QRect(716, 214, 1200, 300)},
      {"a caller off the screen: centred", QSize(400, 300), QRect(-3000, -3000, 500, 500), QRect(760, 384, 400, 300)},
      {"as large as the area", QSize(1912, 1004), QRect(900, 900, 100, 100), QRect(4, 32, 1912, 1004)},
      {"larger than the area: bounded", QSize(2400, 1400), QRect(), QRect(4, 32, 1912, 1004)},
  };
  for (const Case& c : cases) {
    const QRect placed = screenfit::firstPlace(c.size, minimum, c.over, area, frame);
    EXPECT_EQ(placed, c.expected) << c.what;
    EXPECT_TRUE(area.contains(placed.marginsAdded(frame))) << c.what;
  }
}

// The room kept around a window: the frame seen around the program's windows where one shows
// (the window manager's, or the title bar a Wayland toolkit draws), else a title bar's allowance;
// a compositor that places windows and tells nothing of its panels gets a panel's height more.
TEST(ScreenFit, TheFrameAllowanceCountsTheSeenFrameAndAnUntoldPanel) {
  const QRect screen(0, 0, 1366, 768);
  const QRect withPanel(0, 32, 1366, 736);
  struct Case {
    const char* what;
    bool compositorPlaces;
    QRect available;
    QMargins seen;
    QMargins expected;
  };
  const Case cases[] = {
      {"X11, no frame seen yet", false, screen, QMargins(), QMargins(4, 32, 4, 8)},
      {"X11, the window manager's frame seen", false, screen, QMargins(1, 20, 1, 5), QMargins(1, 20, 1, 5)},
      {"X11 with a task bar the work area leaves out", false, withPanel, QMargins(), QMargins(4, 32, 4, 8)},
      {"Wayland, panel untold, no title bar seen", true, screen, QMargins(), QMargins(4, 80, 4, 8)},
      {"Wayland, panel untold, the toolkit's title bar seen", true, screen, QMargins(3, 30, 3, 3), QMargins(3, 78, 3, 3)},
      {"Wayland, the platform tells the panel", true, withPanel, QMargins(3, 30, 3, 3), QMargins(3, 30, 3, 3)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(screenfit::frameAllowanceFor(c.compositorPlaces, screen, c.available, c.seen), c.expected) << c.what;
}

// Centred with its frame: the frame's middle is the area's middle, and a window as large as the
// room keeps its title bar on the screen.
TEST(ScreenFit, ACentredWindowIsCentredWithItsFrame) {
  const QRect area(0, 0, 1920, 1080);
  const QMargins frame(1, 20, 1, 5);
  EXPECT_EQ(screenfit::centredIn(area, QSize(800, 600), frame), QPoint(1 + (1920 - 802) / 2, 20 + (1080 - 625) / 2));
  EXPECT_EQ(screenfit::centredIn(area, QSize(1918, 1055), frame), QPoint(1, 20));
  EXPECT_EQ(screenfit::centredIn(QRect(100, 50, 400, 300), QSize(200, 100), frame), QPoint(100 + 1 + 99, 50 + 20 + 87));
}

// A window procedure whose window is built by a test.
class Built : public WindowManager {
 public:
  Built(Context& c, const QString& name, std::function<QWidget*()> build)
      : WindowManager(c, name), build_(std::move(build)) {}

 protected:
  QWidget* createWindow() override {
    QWidget* w = build_();
    w->setObjectName(procedureName());
    return w;
  }

 private:
  std::function<QWidget*()> build_;
};

class ScreenFitWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    openIniManager(tree.path("Test.INI"));
    area = QGuiApplication::primaryScreen()->availableGeometry();
  }
  void TearDown() override { closeIniManager(); }

  // Runs the procedure as a call and hands its shown window to look before closing it.
  void callAndLook(const QString& name, std::function<QWidget*()> build, std::function<void(QWidget*)> look) {
    procedures::define(name, [name, build](Context& c) { return std::make_unique<Built>(c, name, build); });
    bool looked = false;
    QTimer::singleShot(50, [&] {
      QWidget* w = test::shownWindow(name);
      ASSERT_NE(w, nullptr);
      look(w);
      looked = true;
      w->close();
    });
    Context ctx;
    procedures::call(ctx, name);
    EXPECT_TRUE(looked);
  }

  bool insideArea(const QWidget* w) const { return area.contains(w->geometry()); }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  QRect area;
};

QWidget* smallWindow() {
  auto* w = new QWidget;
  auto* layout = new QVBoxLayout(w);
  layout->addWidget(new QPushButton(QStringLiteral("OK"), w));
  w->resize(320, 200);
  return w;
}

TEST_F(ScreenFitWindows, StoredPlacementsOffTheScreenComeBackInside) {
  ASSERT_LT(area.width(), 1500) << "the test needs a screen smaller than the stored places";
  struct Case {
    const char* what;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* minimize;
  };
  // smallWindow() is 320 x 200 of its own.
  const Case cases[] = {
      {"saved on a larger screen", "1500", "900", "320", "200", "No"},
      {"title bar above the screen", "100", "-120", "320", "200", "No"},
      {"largest number", "2147483647", "2147483647", "320", "200", "No"},
      {"far to the left", "-30000", "-30000", "320", "200", "No"},
      {"minimised", "100", "100", "320", "200", "Yes"},
      {"sizes no screen holds", "2147483647", "-30000", "2147483647", "-30000", "Yes"},
      {"not numbers", "left", "top", "wide", "", "Yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString section = QStringLiteral("Stored");
    INIMgr().update(section, "XPos", QLatin1String(c.x));
    INIMgr().update(section, "YPos", QLatin1String(c.y));
    INIMgr().update(section, "Width", QLatin1String(c.width));
    INIMgr().update(section, "Height", QLatin1String(c.height));
    INIMgr().update(section, "Minimize", QLatin1String(c.minimize));
    callAndLook(section, smallWindow, [&](QWidget* w) {
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(insideArea(w)) << w->geometry().x() << "," << w->geometry().y();
      EXPECT_GE(w->geometry().top(), area.top() + screenfit::frameAllowance().top());
      EXPECT_FALSE(w->isMinimized());
      EXPECT_EQ(w->size(), QSize(320, 200));
    });
  }
}

TEST_F(ScreenFitWindows, AWindowLargerThanTheScreenFitsAndScrollsToEveryControl) {
  QPushButton* bottom = nullptr;
  const auto build = [&] {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    auto* sheet = new QLabel(QStringLiteral("sheet"), w);
    sheet->setMinimumSize(area.width() + 200, area.height() + 160);
    layout->addWidget(sheet);
    bottom = new QPushButton(QStringLiteral("Learn Vocabulary"), w);
    bottom->setObjectName(QStringLiteral("Bottom"));
    layout->addWidget(bottom);
    w->resize(area.width() + 248, area.height() + 260);
    return w;
  };
  callAndLook("TooLarge", build, [&](QWidget* w) {
    EXPECT_LE(w->width(), area.width());
    EXPECT_LE(w->height(), area.height());
    auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(w));
    ASSERT_NE(scroller, nullptr);
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    // The button is still the window's and can be scrolled to and pressed.
    EXPECT_EQ(w->findChild<QPushButton*>("Bottom"), bottom);
    scroller->ensureWidgetVisible(bottom);
    const QRect inViewport(bottom->mapTo(scroller->viewport(), QPoint(0, 0)), bottom->size());
    // As wide as the sheet, so only its height has to show whole.
    EXPECT_GE(inViewport.top(), 0);
    EXPECT_LE(inViewport.bottom(), scroller->viewport()->height());
    EXPECT_TRUE(scroller->viewport()->rect().intersects(inViewport));
    bool pressed = false;
    QObject::connect(bottom, &QPushButton::clicked, [&] { pressed = true; });
    QTest::mouseClick(bottom, Qt::LeftButton);
    EXPECT_TRUE(pressed);
  });
}

// A window too tall for the screen but narrow enough scrolls only up and down: the bar it needs
// for that comes beside its content, not out of the content's width, or the content would scroll
// sideways too (the structure drills on a Wayland desktop, whose room is a title bar and a panel
// lower than on X).
TEST_F(ScreenFitWindows, AWindowTooTallScrollsOnlyUpAndDown) {
  const auto build = [&] {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    auto* sheet = new QLabel(QStringLiteral("sheet"), w);
    sheet->setMinimumSize(area.width() / 2, area.height() + 160);
    layout->addWidget(sheet);
    return w;
  };
  callAndLook("TooTall", build, [&](QWidget* w) {
    EXPECT_LE(w->width(), area.width());
    auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(w));
    ASSERT_NE(scroller, nullptr);
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << "scrolls sideways with room to spare";
  });
}

// The closing row: a row of buttons only, or a foot whose buttons (one of them the window's
// close button) sit beside a list, as the vocabulary trainer's do.
TEST_F(ScreenFitWindows, TheClosingButtonRowStaysInViewBelowWhatScrolls) {
  for (const bool besideList : {false, true}) {
    SCOPED_TRACE(besideList ? "the buttons beside a list" : "a row of buttons");
    const auto build = [&] {
      auto* w = new QWidget;
      auto* layout = new QVBoxLayout(w);
      auto* sheet = new QLabel(QStringLiteral("sheet"), w);
      sheet->setMinimumSize(300, area.height() + 160);
      layout->addWidget(sheet);
      auto* row = new QHBoxLayout;
      auto* buttons = row;
      if (besideList) {
        buttons = new QHBoxLayout;
        row->addLayout(buttons);
        auto* box = new QGroupBox(QStringLiteral("X-tra Key Code"), w);
        box->setObjectName(QStringLiteral("Letters"));
        auto* list = new QTableWidget(3, 2, box);
        list->setMaximumHeight(110);
        (new QVBoxLayout(box))->addWidget(list);
        row->addWidget(box);
      }
      buttons->addWidget(new QPushButton(QStringLiteral("My Notes"), w));
      buttons->addStretch(1);
      auto* close = new QPushButton(QStringLiteral("Close"), w);
      close->setObjectName(QStringLiteral("Close"));
      if (besideList) window::setButtonRole(close, window::ButtonRole::Close);
      buttons->addWidget(close);
      layout->addLayout(row);
      return w;
    };
    callAndLook(besideList ? "TallWithButtonsBesideAList" : "TallWithButtons", build, [&](QWidget* w) {
      auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(w));
      ASSERT_NE(scroller, nullptr);
      EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
      QWidget* close = w->findChild<QPushButton*>("Close");
      ASSERT_NE(close, nullptr);
      EXPECT_FALSE(scroller->isAncestorOf(close));
      EXPECT_TRUE(close->isVisible());
      EXPECT_EQ(close->visibleRegion().boundingRect(), close->rect());
      const QRect at(close->mapTo(w, QPoint(0, 0)), close->size());
      EXPECT_TRUE(w->rect().contains(at));
      EXPECT_GE(at.top(), scroller->geometry().bottom());
      // The row keeps its order and its room: "My Notes" left, "Close" right.
      EXPECT_LT(w->findChild<QPushButton*>()->x(), close->x());
      // What scrolls takes the window's room; the list beside the buttons grows no taller than it needs.
      if (auto* box = w->findChild<QGroupBox*>(QStringLiteral("Letters"))) {
        EXPECT_LE(box->height(), box->sizeHint().height());
      }
    });
  }
}

TEST_F(ScreenFitWindows, AWindowDoesNotGrowWhenHiddenContentShows) {
  QLabel* dot = nullptr;
  QLabel* overlay = nullptr;
  const auto build = [&] {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QPushButton(QStringLiteral("Check"), w));
    dot = new QLabel(QStringLiteral("recording"), w);
    dot->setMinimumHeight(120);
    dot->hide();
    layout->addWidget(dot);
    overlay = new QLabel(QStringLiteral("peek"), w);  // placed by hand, outside the layout
    overlay->setGeometry(10, 10, 60, 20);
    overlay->hide();
    return w;
  };
  callAndLook("Steady", build, [&](QWidget* w) {
    const QSize before = w->size();
    EXPECT_FALSE(dot->isVisible());
    EXPECT_FALSE(overlay->isVisible());
    dot->show();
    overlay->show();
    QApplication::processEvents();
    EXPECT_EQ(w->size(), before);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), QRect(10, 10, 60, 20));
  });
}

TEST_F(ScreenFitWindows, AFixedSizeWindowThatFitsKeepsItsSize) {
  const auto build = [] {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QPushButton(QStringLiteral("OK"), w));
    w->setFixedSize(300, 180);
    return w;
  };
  callAndLook("Fixed", build, [&](QWidget* w) {
    EXPECT_EQ(w->size(), QSize(300, 180));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
  });
}

// Where a window opens follows what it declared where it was built: two kept apart never open
// one over the other, a centred one opens centred even over them, one keeping its place goes back
// to the place stored for it.
TEST_F(ScreenFitWindows, TheDeclaredPlacementDecidesWhereAWindowOpens) {
  using P = screenfit::Placement;
  INIMgr().update(QStringLiteral("Kept"), "XPos", QStringLiteral("40"));
  INIMgr().update(QStringLiteral("Kept"), "YPos", QStringLiteral("60"));
  INIMgr().update(QStringLiteral("Kept"), "Width", QStringLiteral("320"));
  INIMgr().update(QStringLiteral("Kept"), "Height", QStringLiteral("200"));
  const std::pair<const char*, P> windows[] = {
      {"Apart1", P::KeptApart}, {"Apart2", P::KeptApart}, {"Centred", P::CentredOnScreen}, {"Kept", P::KeptPlace}};
  std::map<QString, QPoint> at;
  for (const auto& [procedure, declared] : windows) {
    SCOPED_TRACE(procedure);
    const P placement = declared;
    procedures::define(QLatin1String(procedure), [name = QString::fromLatin1(procedure), placement](Context& ctx) {
      return std::make_unique<Built>(ctx, name, [placement] {
        QWidget* w = smallWindow();
        screenfit::declarePlacement(w, placement);
        return w;
      });
    });
    WindowManager* m = procedures::start(QLatin1String(procedure));
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m->window()));
    EXPECT_EQ(screenfit::placementOf(m->window()), placement);
  }
  for (WindowManager* m : procedures::running()) at[m->procedureName()] = m->window()->geometry().topLeft();
  const QPoint centred = screenfit::centredIn(area, QSize(320, 200), screenfit::frameAllowance());
  EXPECT_EQ(at["Apart1"], centred);
  EXPECT_EQ(at["Apart2"], at["Apart1"] + QPoint(32, 32)) << "a step down and to the right of the other kept apart";
  EXPECT_EQ(at["Centred"], centred) << "over those kept apart: only they step aside";
  EXPECT_EQ(at["Kept"], QPoint(40, 60));
  for (WindowManager* m : procedures::running()) m->window()->close();
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
}


// A window never placed before is placed by the program, whole on the screen, over the window it
// was called from; a window system left to choose put the tool's frame at the screen's foot and
// tall windows partly below the screen.
TEST_F(ScreenFitWindows, AWindowWithNoKeptPlaceOpensWholeOnTheScreenOverItsCaller) {
  const QMargins frame = screenfit::frameAllowance();
  QRect callerPlace, calledPlace, alonePlace;
  QMargins calledFrame;
  callAndLook(QStringLiteral("Alone"), smallWindow, [&](QWidget* w) { alonePlace = w->geometry(); });
  procedures::define(QStringLiteral("Called"), [this](Context& c) {
    return std::make_unique<Built>(c, QStringLiteral("Called"), [this] {
      QWidget* w = smallWindow();
      w->resize(300, area.height() - 120);
      return w;
    });
  });
  procedures::define(QStringLiteral("Caller"), [](Context& c) {
    return std::make_unique<Built>(c, QStringLiteral("Caller"), [] {
      QWidget* w = smallWindow();
      w->resize(200, 100);
      return w;
    });
  });
  Context ctx;
  QTimer::singleShot(50, [&] {
    QWidget* caller = test::shownWindow(QStringLiteral("Caller"));
    ASSERT_NE(caller, nullptr);
    // The learner moved the caller to the screen's lower right corner.
    caller->setGeometry(QRect(area.right() - 210, area.bottom() - 110, 200, 100));
    callerPlace = caller->frameGeometry();
    calledFrame = screenfit::frameAllowance();  // as the window layer sees it when it places the called window
    QTimer::singleShot(50, [&] {
      if (QWidget* called = test::shownWindow(QStringLiteral("Called"))) {
        calledPlace = called->geometry();
        called->close();
      }
      caller->close();
    });
    procedures::call(ctx, QStringLiteral("Called"));
  });
  procedures::call(ctx, QStringLiteral("Caller"));
  ASSERT_TRUE(alonePlace.isValid());
  ASSERT_TRUE(calledPlace.isValid());
  EXPECT_TRUE(area.contains(alonePlace.marginsAdded(frame))) << "a window alone, whole on the screen";
  EXPECT_EQ(alonePlace.topLeft(), screenfit::centredIn(area, alonePlace.size(), frame));
  EXPECT_TRUE(area.contains(calledPlace.marginsAdded(calledFrame))) << "a tall window called low on the screen, whole on it";
  EXPECT_EQ(calledPlace.height(), area.height() - 120) << "moved, not shrunk";
  EXPECT_EQ(calledPlace.marginsAdded(calledFrame).right(), area.right()) << "as near its caller as the screen allows";
}

}  // namespace
