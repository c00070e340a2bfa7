// The window pattern with real widgets: call and start, contexts, positions and responses.
#include "TestSupport.h"
#include "WindowDriving.h"
#include "platform/ini/IniManager.h"
#include "platform/tables/Record.h"
#include "platform/window/Procedures.h"
#include "platform/window/WindowOwnership.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

using namespace lexo;

namespace {

// A context extension standing in for the record buffers a procedure shares or owns.
struct Buffers : ContextExtension {
  QString value;
};
// Creates the extension on first use, so a context nobody has written to yields an empty value
// instead of a null pointer. Reading through here therefore also leaves a Buffers in the context.
Buffers& buffersOf(Context& c) {
  if (!c.extension<Buffers>()) c.setExtension(std::make_unique<Buffers>());
  return *c.extension<Buffers>();
}

// A window with an OK button that completes and a Cancel button that closes.
class Probe : public WindowManager {
 public:
  // seenValue may be null. When given, a click on OK writes through it, so the string must outlive
  // the window.
  Probe(Context& c, const QString& name, QString* seenValue = nullptr) : WindowManager(c, name), seen_(seenValue) {}
  QPushButton* ok = nullptr;
  // Runs from takeOpened, which lets a test look at the window's state from inside, before any
  // click.
  std::function<void(Probe&)> onOpened;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    w->setWindowTitle(procedureName());
    auto* layout = new QVBoxLayout(w);
    ok = new QPushButton(QStringLiteral("OK"), w);
    ok->setObjectName(QStringLiteral("OkButton"));
    layout->addWidget(ok);
    // The order matters: the value found is copied out before it is overwritten, so one click
    // shows both what the window was given and what it hands back. The response is set before
    // post, which ends the window; a window that ends with no response answers cancelled.
    QObject::connect(ok, &QPushButton::clicked, this, [this] {
      if (seen_) *seen_ = buffersOf(context()).value;
      buffersOf(context()).value = QStringLiteral("written by ") + procedureName();
      setResponse(RequestCompleted);
      post();
    });
    // The size a window has when no kept one is applied. It differs from the 320 by 240 the
    // placement tests keep, so they can tell the two apart.
    w->resize(200, 100);
    return w;
  }
  void takeOpened() override {
    if (onOpened) onOpened(*this);
  }

 private:
  QString* seen_;
};

using test::shownWindow;

// Gives each test an INI file in a data tree of its own, so places saved by one test are not seen
// by the next, and records the message boxes shown.
class WindowPattern : public ::testing::Test {
 protected:
  void SetUp() override { openIniManager(tree.path("Test.INI")); }
  // Closes no windows, so a test that starts some has to close them and wait for running() to
  // empty before it returns.
  void TearDown() override { closeIniManager(); }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
};

TEST_F(WindowPattern, ACallSharesTheCallersBuffersAndAnswersItsResponse) {
  Context ctx;
  buffersOf(ctx).value = QStringLiteral("caller's value");
  QString seen;
  procedures::define("CalledProbe", [&seen](Context& c) { return std::make_unique<Probe>(c, "CalledProbe", &seen); });
  ctx.GlobalRequest = ChangeRecord;
  int requestSeen = -1;
  // The timer is armed before the call because call returns only once the window has ended; the
  // lambda runs in the event loop that turns meanwhile.
  QTimer::singleShot(50, [&] {
    QWidget* w = shownWindow("CalledProbe");
    ASSERT_NE(w, nullptr);
    test::click(w, "OkButton");
  });
  // The procedure is defined as RequestProbe but builds a window named CalledProbe. That is why
  // the timer above finds it under that name, and why the buffer ends up holding "written by
  // CalledProbe".
  procedures::define("RequestProbe", [&](Context& c) {
    auto p = std::make_unique<Probe>(c, "CalledProbe", &seen);
    // The request has to be read from the window itself, as the caller's GlobalRequest is back to
    // 0 by the time the call returns.
    p->onOpened = [&](Probe& self) { requestSeen = self.request(); };
    return p;
  });
  EXPECT_EQ(procedures::call(ctx, "RequestProbe"), RequestCompleted);
  EXPECT_EQ(requestSeen, ChangeRecord);
  EXPECT_EQ(ctx.GlobalRequest, 0) << "the request is taken and cleared";
  EXPECT_EQ(ctx.GlobalResponse, RequestCompleted);
  EXPECT_EQ(seen, QStringLiteral("caller's value"));
  EXPECT_EQ(buffersOf(ctx).value, QStringLiteral("written by CalledProbe"));

  // Closing without a response answers cancelled.
  QTimer::singleShot(50, [] { shownWindow("CalledProbe")->close(); });
  // The context still holds RequestCompleted from the first call, so this also shows that an old
  // response is not answered again.
  EXPECT_EQ(procedures::call(ctx, "CalledProbe"), RequestCancelled);
}

TEST_F(WindowPattern, AStartHasItsOwnContextAndTheStarterGoesOn) {
  Context ctx;
  buffersOf(ctx).value = QStringLiteral("starter's value");
  QString seen;
  procedures::define("StartedProbe", [&seen](Context& c) { return std::make_unique<Probe>(c, "StartedProbe", &seen); });
  WindowManager* first = procedures::start("StartedProbe");
  WindowManager* second = procedures::start("StartedProbe");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(&first->context(), &second->context()) << "a second start gets a context of its own";
  EXPECT_EQ(procedures::running().size(), 2u);
  // Both windows carry the same name, so the button is reached through the pointer that start
  // returned and not by a search.
  QTest::mouseClick(static_cast<Probe*>(first)->ok, Qt::LeftButton);
  EXPECT_TRUE(seen.isEmpty()) << "the started window saw none of the starter's buffers";
  EXPECT_EQ(buffersOf(ctx).value, QStringLiteral("starter's value"));
  // A started window leaves running() by way of the event loop, not inside the click, hence the
  // wait. After it, first must not be used.
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().size() == 1; }, 2000));
  second->window()->close();
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
}

TEST_F(WindowPattern, ACalledWindowBlocksOnlyItsCaller) {
  Context starterContext;
  procedures::define("Outer", [](Context& c) { return std::make_unique<Probe>(c, "Outer"); });
  procedures::define("Inner", [](Context& c) { return std::make_unique<Probe>(c, "Inner"); });
  procedures::define("Beside", [](Context& c) { return std::make_unique<Probe>(c, "Beside"); });
  WindowManager* outer = procedures::start("Outer");
  WindowManager* beside = procedures::start("Beside");
  ASSERT_TRUE(outer && beside);
  bool besideUsable = false;
  // Fires while the call below is waiting, the only time Inner is open and Outer is held.
  QTimer::singleShot(50, [&] {
    QWidget* inner = shownWindow("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(window::isHeld(outer->window()));
    EXPECT_EQ(inner->parentWidget(), outer->window());
    // Holding must not come from Qt's modality, which would block Beside as well, so no active
    // modal widget may exist while Inner is open.
    besideUsable = !window::isHeld(beside->window()) && !QApplication::activeModalWidget();
    besideUsable = besideUsable && beside->window()->isEnabled();
    inner->close();
  });
  // Passing Outer's own context is what makes Outer the caller, and so the window that is held and
  // becomes Inner's parent.
  procedures::call(outer->context(), "Inner");
  EXPECT_TRUE(besideUsable);
  outer->window()->close();
  beside->window()->close();
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
}

TEST_F(WindowPattern, PositionIsSavedAndRestoredUnderTheProcedureName) {
  INIMgr().savePlacement("Placed", WindowPlacement{false, false, 40, 50, 320, 240});
  procedures::define("Placed", [](Context& c) { return std::make_unique<Probe>(c, "Placed"); });
  Context ctx;
  QRect seenGeometry;
  QTimer::singleShot(50, [&] {
    QWidget* w = shownWindow("Placed");
    ASSERT_NE(w, nullptr);
    // Read before the move below, so it shows where the window opened and not where it was put.
    seenGeometry = w->geometry();
    // A learner moves a window once it is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->setGeometry(60, 70, 330, 250);
    w->close();
  });
  procedures::call(ctx, "Placed");
  EXPECT_EQ(seenGeometry, QRect(40, 50, 320, 240));
  const auto saved = INIMgr().fetchPlacement("Placed");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(QRect(saved->x, saved->y, saved->width, saved->height), QRect(60, 70, 330, 250));
  EXPECT_EQ(INIMgr().fetch("Placed", "Maximize"), QStringLiteral("No"));
}

// A window the learner does not move keeps the place the file held, even where it opened a little
// elsewhere (kept inside the room its frame needs): the place does not creep from run to run.
// One the learner never placed keeps none.
TEST_F(WindowPattern, APlaceTheLearnerDidNotChooseIsNotSaved) {
  procedures::define("Placed", [](Context& c) { return std::make_unique<Probe>(c, "Placed"); });
  struct Case {
    const char* what;
    // What the file holds before the window opens; movedTo is where the learner puts it, if
    // anywhere, and saved is the place expected in the file afterwards.
    std::optional<WindowPlacement> kept;
    std::optional<QPoint> movedTo;
    std::optional<QPoint> saved;
  };
  const Case cases[] = {
      {"kept at the screen's corner, not moved", WindowPlacement{false, false, 1, 20, 320, 240}, {}, QPoint(1, 20)},
      {"kept, moved by the learner", WindowPlacement{false, false, 1, 20, 320, 240}, QPoint(90, 80), QPoint(90, 80)},
      {"never kept, not moved", std::nullopt, {}, std::nullopt},
      {"never kept, moved by the learner", std::nullopt, QPoint(70, 60), QPoint(70, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one file, and the one before may have left a place there. With XPos gone no
    // place counts as kept, which the "never kept" cases start from.
    INIMgr().remove("Placed", "XPos");
    if (c.kept) INIMgr().savePlacement("Placed", *c.kept);
    Context ctx;
    QTimer::singleShot(50, [&] {
      QWidget* w = shownWindow("Placed");
      ASSERT_NE(w, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
      // Only the position changes; the size stays the window's own.
      if (c.movedTo) w->setGeometry(QRect(*c.movedTo, w->size()));
      w->close();
    });
    procedures::call(ctx, "Placed");
    const auto saved = INIMgr().fetchPlacement("Placed");
    // Stops here on a mismatch, so c.saved surely holds a value where it is read below.
    ASSERT_EQ(saved.has_value(), c.saved.has_value());
    if (saved) {
      EXPECT_EQ(QPoint(saved->x, saved->y), *c.saved);
    }
  }
}

// A size kept on a screen of another size (a small laptop screen) is not applied: the window
// takes its own size there, at the kept place; on the screen it was saved on, it is applied.
TEST_F(WindowPattern, AKeptSizeCountsOnlyOnAScreenOfTheSizeItWasSavedOn) {
  // The available area, without panels and docks, is the screen size that gets saved and compared,
  // not the full screen.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  procedures::define("Placed", [](Context& c) { return std::make_unique<Probe>(c, "Placed"); });
  struct Case {
    // For an available area of 1000 by 700 the first case says 500 by 350, which does not match,
    // so the kept 320 by 240 is dropped while the place 40, 50 still counts.
    QSize savedOn;
    bool keptSize;
  };
  const Case cases[] = {
      {QSize(area.width() / 2, area.height() / 2), false},
      {area.size(), true},
      {QSize(), true},  // a file from before screens were kept
  };
  for (const Case& c : cases) {
    WindowPlacement kept{false, false, 40, 50, 320, 240};
    // A default QSize is invalid and gives -1 for both width and height, which stands for no known
    // screen.
    kept.screenWidth = c.savedOn.width();
    kept.screenHeight = c.savedOn.height();
    // Each close writes the present screen's size, so the entry from the case before is removed
    // before this case's placement is saved.
    INIMgr().remove("Placed", "Screen");
    INIMgr().savePlacement("Placed", kept);
    Context ctx;
    QRect seen;
    QTimer::singleShot(50, [&] {
      if (QWidget* w = shownWindow("Placed")) {
        seen = w->geometry();
        w->close();
      }
    });
    procedures::call(ctx, "Placed");
    EXPECT_EQ(seen.topLeft(), QPoint(40, 50)) << c.savedOn.width();
    // Compares two truths: whether the window opened at the kept size, and whether it should have.
    EXPECT_EQ(seen.size() == QSize(320, 240), c.keptSize) << c.savedOn.width();
    const auto saved = INIMgr().fetchPlacement("Placed");
    ASSERT_TRUE(saved.has_value());
    // The same in all three cases: closing replaces whatever screen the file named with the
    // present one.
    EXPECT_EQ(QSize(saved->screenWidth, saved->screenHeight), area.size()) << "saved with the screen it was on";
  }
}

TEST_F(WindowPattern, AnUnknownProcedureSaysSoAndAnswersCancelled) {
  Context ctx;
  EXPECT_EQ(procedures::call(ctx, "NotBuiltYet"), RequestCancelled);
  EXPECT_EQ(procedures::start("NotBuiltYetEither"), nullptr);
  // One box from the call and one from the start, in that order. The assertion also makes sure the
  // list is not empty before front() is read.
  ASSERT_EQ(boxes.ids(), (std::vector<int>{msg::ProcedureNotDefined, msg::ProcedureNotDefined}));
  EXPECT_EQ(boxes.shown().front().title, QStringLiteral("Procedure not defined"));
  EXPECT_EQ(boxes.shown().front().text, QStringLiteral("The Procedure NotBuiltYet has not been defined."));
}

}  // namespace
