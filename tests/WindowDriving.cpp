/*
 * Plays a person's part in window tests: it sends mouse and key events to widgets found by object
 * name, and reads back what they show. A procedure call holds up the test while its window is
 * open, so the helpers that act on such a window poll for it from 10 ms timers and must be set up
 * before the call. The calling code's event loop then runs them. Missing windows and controls are
 * recorded as gtest failures, and the test goes on after them.
 */
#include "WindowDriving.h"

#include "platform/window/ScreenFit.h"

#include "TestSupport.h"
#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Procedures.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <memory>

namespace lexo::test {

void click(QAbstractButton* button) {
  if (!button) return;
  // A check box or radio button takes a click on its indicator (or its text), not on the empty
  // rest of a wide control.
  const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
  // A check box 200 wide and 20 high is clicked at (8, 10), near its left edge, not in its middle.
  QTest::mouseClick(button, Qt::LeftButton, {}, indicator ? QPoint(8, button->height() / 2) : button->rect().center());
}

// child records the failure when the name is missing, and the null it returns makes the click do
// nothing.
void click(QWidget* window, const QString& buttonName) { click(child<QAbstractButton>(window, buttonName)); }

void clickTab(QTabBar* bar, int index) {
  if (!bar) return;
  EXPECT_LT(index, bar->count()) << "no tab " << index;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void clickTab(QTabWidget* sheet, int index) {
  if (sheet) clickTab(sheet->tabBar(), index);
}

void clickRow(QTableView* view, int row, int column, bool twice) {
  if (!view) return;
  const QModelIndex index = view->model()->index(row, column);
  if (!index.isValid()) {
    ADD_FAILURE() << "no row " << row;
    return;
  }
  // Scrolling comes first because visualRect answers for the present scroll position: a row out of
  // view would give a point outside the viewport.
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  if (!twice) return;
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

namespace {
// The window system's clock for the keys sent, in milliseconds: a human's keys never share one.
quint64 keyTime = 1u << 30;

// A key with no ASCII value gets an empty text, as a string holding a null character would count
// as one typed character. The stamp is set by hand from keyTime, which each caller moves on
// beforehand.
void sendKey(QWindow* window, QEvent::Type type, Qt::Key key) {
  const char ascii = QTest::keyToAscii(key);
  QKeyEvent event(type, key, Qt::NoModifier, ascii ? QString(QLatin1Char(ascii)) : QString());
  event.setTimestamp(keyTime);
  QApplication::sendEvent(window, &event);
}
}  // namespace

// The stamps rise by 200 ms to the press and 80 ms to the release, so two keys in a row are
// pressed 280 ms apart. No real time passes.
void pressKey(QWidget* window, Qt::Key key) {
  ASSERT_TRUE(window && window->windowHandle()) << "no window to press a key on";
  keyTime += 200;
  sendKey(window->windowHandle(), QEvent::KeyPress, key);
  keyTime += 80;
  sendKey(window->windowHandle(), QEvent::KeyRelease, key);
}

// keyTime stays at the press, so the next key's press is stamped 200 ms after this one.
void pressKeyReleaseLost(QWidget* window, Qt::Key key) {
  ASSERT_TRUE(window && window->windowHandle()) << "no window to press a key on";
  keyTime += 200;
  sendKey(window->windowHandle(), QEvent::KeyPress, key);
}

// With count 3 the first press is at 200 ms, the repeats at 240, 280 and 320, and the last release
// at 360. Paired repeats make four presses and four releases in all, PressesOnly four presses and
// one release.
void holdKey(QWidget* window, Qt::Key key, KeyRepeats repeats, int count) {
  ASSERT_TRUE(window && window->windowHandle()) << "no window to hold a key on";
  keyTime += 200;
  sendKey(window->windowHandle(), QEvent::KeyPress, key);
  for (int i = 0; i < count; ++i) {
    keyTime += 40;  // the keyboard's repeat rate
    // Sent without moving keyTime, so this release shares its stamp with the press that follows.
    // That equality marks a repeat, as against a second keystroke.
    if (repeats == KeyRepeats::PairedWithReleases) sendKey(window->windowHandle(), QEvent::KeyRelease, key);
    sendKey(window->windowHandle(), QEvent::KeyPress, key);
  }
  keyTime += 40;
  sendKey(window->windowHandle(), QEvent::KeyRelease, key);
}

void dragAcross(QWidget* control) {
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(control, &enter);
  // Both ends lie 2 pixels inside the control: one 100 wide and 20 high is dragged from (2, 10) to
  // (98, 10).
  const QPoint left(2, control->height() / 2), right(control->width() - 2, control->height() / 2);
  QTest::mousePress(control, Qt::LeftButton, {}, left);
  QTest::mouseMove(control, right);
  QTest::mouseRelease(control, Qt::LeftButton, {}, right);
}

void typeInto(QWidget* entry, const QString& text) {
  if (!entry) return;
  entry->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(entry)) line->selectAll();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(entry)) plain->selectAll();
  else if (auto* rich = qobject_cast<QTextEdit*>(entry)) rich->selectAll();
  else ADD_FAILURE() << entry->objectName().toStdString() << " is no entry";
  // Deleting is a step of its own so that an empty text still clears the entry, since keyClicks
  // then sends nothing.
  QTest::keyClick(entry, Qt::Key_Delete);
  QTest::keyClicks(entry, text);
}

void typeInto(QWidget* window, const QString& entryName, const QString& text) {
  typeInto(child<QWidget>(window, entryName), text);
}

// Returns at once; the steps run later from a timer, also inside the event loop of a modal window
// opened meanwhile.
void whenShown(const QString& windowName, std::function<void(QWidget*)> steps, std::function<bool(QWidget*)> ready) {
  auto tries = std::make_shared<int>(0);
  auto look = std::make_shared<std::function<void()>>();
  // The function holds itself only through the timers it queues, so it is freed after its last try.
  *look = [windowName, steps = std::move(steps), ready = std::move(ready), tries, weak = std::weak_ptr(look)] {
    // The timer now running holds the function, so the lock succeeds, and self hands that hold on
    // to the next timer.
    auto self = weak.lock();
    if (QWidget* window = shownWindow(windowName); window && (!ready || ready(window))) {
      window::fillNow(window);  // the steps see the window filled, as any input to it would
      steps(window);
      return;
    }
    // Looks 1 to 499 queue another and the 500th gives up, which makes the 5 s bound.
    if (++*tries < 500) QTimer::singleShot(10, [self] { (*self)(); });
    else ADD_FAILURE() << windowName.toStdString() << " did not open";
  };
  QTimer::singleShot(10, [look] { (*look)(); });
}

// The first look is queued before procedures::call, so it runs while that call waits on the
// window. The response is returned only after the call has ended and the check that the steps were
// played has been made.
int callAndDrive(Context& caller, const QString& procedure, const std::function<void(QWidget*)>& whileOpen,
                 const Drive& drive) {
  // Shared with the queued looks, which may outlive a call that ended without its window.
  struct State {
    QString window;
    // This and whileOpen are copies, because a look still queued after the return must not reach
    // the caller's arguments.
    Drive drive;
    std::function<void(QWidget*)> whileOpen;
    bool drove = false;
    bool ended = false;
    int tries = 0;
  };
  auto state = std::make_shared<State>(State{drive.window.isEmpty() ? procedure : drive.window, drive, whileOpen});
  auto look = std::make_shared<std::function<void()>>();
  *look = [state, weak = std::weak_ptr(look)] {
    // Keeps a look left over from a finished call from driving a later window of the same name.
    if (state->ended) return;
    auto self = weak.lock();
    QWidget* w = shownWindow(state->window);
    if (!w || (state->drive.ready && !state->drive.ready(w))) {
      if (++state->tries < 500) {
        QTimer::singleShot(10, [self] { (*self)(); });
      } else if (w) {
        ADD_FAILURE() << state->window.toStdString() << " never became ready";
        // The window is open but its steps were never played, so nothing else here would close it
        // and the call would go on waiting.
        w->close();
      }
      return;
    }
    state->drove = true;
    // The steps may close the window: the pointer turns null if it was deleted, and the visibility
    // test covers one that is only hidden.
    QPointer<QWidget> window = w;
    window::fillNow(w);
    state->whileOpen(w);
    if (!window || !window->isVisible()) return;
    // A named button wins over closeAfter. With neither given, the window stays open and the call
    // lasts until something else closes it.
    if (!state->drive.closeWith.isEmpty()) click(window, state->drive.closeWith);
    else if (state->drive.closeAfter) window->close();
  };
  // Queued twice, so the window's opening event (queued when it was shown) has been handled.
  QTimer::singleShot(0, [look] { QTimer::singleShot(0, [look] { (*look)(); }); });
  const int response = procedures::call(caller, procedure);
  state->ended = true;
  EXPECT_TRUE(state->drove) << state->window.toStdString() << " did not open";
  return response;
}

namespace {

// The manager behind one call of a ScopedStandIn. The work runs in Init when no window is wanted
// and otherwise in createWindow, before the widget exists.
class StandIn : public WindowManager {
 public:
  StandIn(Context& context, const QString& name, std::function<void(Context&)> work, ScopedStandIn::Window kind,
          std::shared_ptr<int> runs)
      : WindowManager(context, name), work_(std::move(work)), kind_(kind), runs_(std::move(runs)) {}

  int Init() override {
    if (kind_ != ScopedStandIn::NoWindow) return WindowManager::Init();
    run();
    return LevelNotify;  // opens no window
  }

 protected:
  QWidget* createWindow() override {
    run();
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    return w;
  }
  void takeOpened() override {
    if (kind_ == ScopedStandIn::ClosesAtOnce) post();
  }

 private:
  void run() {
    // Counted before the work, so work that reads runs() sees its own call included.
    ++*runs_;
    if (work_) work_(context());
  }
  std::function<void(Context&)> work_;
  ScopedStandIn::Window kind_;
  std::shared_ptr<int> runs_;
};

}  // namespace

ScopedStandIn::ScopedStandIn(const QString& procedure, std::function<void(Context&)> work, Window window)
    : procedure_(procedure), runs_(std::make_shared<int>(0)) {
  // Each call gets a new StandIn with its own copy of the work, while the counter is shared, so
  // runs() still answers after those managers are gone.
  procedures::define(procedure, [procedure, work = std::move(work), window, runs = runs_](Context& c) {
    return std::make_unique<StandIn>(c, procedure, work, window, runs);
  });
}

ScopedStandIn::~ScopedStandIn() { procedures::undefine(procedure_); }

Watchdog::Watchdog(int milliseconds) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // Set before the windows are looked through, so the destructor reports a failure even when
    // none was visible at that moment.
    fired_ = true;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) {
        ADD_FAILURE() << "the window " << w->objectName().toStdString() << " was left waiting";
        w->close();
      }
  });
  timer_.start(milliseconds);
}

Watchdog::~Watchdog() {
  timer_.stop();
  EXPECT_FALSE(fired_) << "a window was left waiting";
}

// Looks every 10 ms, and needs a running event loop to do so.
PopupClicker::PopupClicker(const QString& windowName, std::function<void(QWidget*)> onShown)
    : name_(windowName), onShown_(std::move(onShown)) {
  poll_.setInterval(10);
  QObject::connect(&poll_, &QTimer::timeout, [this] {
    QWidget* popup = shownWindow(name_);
    // A popup still closing from its click is neither clicked nor counted again. last_ turns null
    // when that widget is deleted, so a new popup at the same address still counts.
    if (!popup || popup == last_) return;
    // Noted before onShown_, which may run events and so let this timer fire again for the same
    // popup.
    last_ = popup;
    ++clicked_;
    if (onShown_) onShown_(popup);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(5, 5));
  });
  poll_.start();
}

QString shownText(QWidget* window, const QString& name) {
  if (auto* l = window->findChild<QLabel*>(name)) return l->text();
  if (auto* e = window->findChild<QLineEdit*>(name)) return e->text();
  ADD_FAILURE() << "no " << name.toStdString();
  return {};
}

QStringList shownState(QWidget* window) {
  QStringList state;
  if (!window) return state;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Asks whether the control would show if the window did, so a window not yet shown can be read
    // as well.
    if (!w->isVisibleTo(window)) continue;
    QString shown;
    if (auto* l = qobject_cast<QLabel*>(w)) shown = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) shown = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) shown = b->text() + (b->isChecked() ? QStringLiteral(" [x]") : QString());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) shown = g->title();
    else if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) shown += (t->isTabVisible(i) ? t->tabText(i) : QString()) + QLatin1Char('|');
    else continue;
    // A ticked check box Sure with the caption Yes gives "QCheckBox Sure: Yes [x]"; a tab bar
    // whose middle tab is hidden gives "One||Three|". All three values go into one arg call, so a
    // percent sign in a caption is not taken for a placeholder.
    state << QStringLiteral("%1 %2: %3").arg(QLatin1String(w->metaObject()->className()), w->objectName(), shown);
  }
  return state;
}

QString labelText(QWidget* window, const QString& name) {
  QLabel* l = child<QLabel>(window, name);
  return l ? l->text() : QString();
}

// Uneven margins move the centre: 30 pixels above and 4 below put it 13 pixels higher than the
// centre of the geometry alone.
QPoint centreWithFrame(const QWidget* window) {
  return window->geometry().marginsAdded(screenfit::frameAllowance(window->screen())).center();
}

// The focus chain is a ring that starts here at the window and ends on coming back to it. It also
// passes widgets that take no focus, which names filters out.
QStringList focusChainOf(QWidget* window, const QStringList& names) {
  QStringList chain;
  QWidget* at = window;
  do {
    if (names.contains(at->objectName())) chain << at->objectName();
    at = at->nextInFocusChain();
  } while (at && at != window);
  return chain;
}

bool closeAndWaitEnded(WindowManager& manager, int milliseconds) {
  bool ended = false;
  // Connected before post, so a closed signal sent during post itself is not missed.
  const QMetaObject::Connection watch = QObject::connect(&manager, &WindowManager::closed, [&ended] { ended = true; });
  manager.post();
  const bool inTime = QTest::qWaitFor([&ended] { return ended; }, milliseconds);
  // The connected function refers to the local ended, so it must not outlive this call, which can
  // happen after a timeout.
  QObject::disconnect(watch);
  return inTime;
}

void runQueuedEvents() {
  // An event handled may post another (a close posts its end): rounds go on until one delivers
  // nothing.  The bound only stops a window that keeps posting to itself (an animation).
  struct Delivered : QObject {
    int count = 0;
    // Only counts: returning false lets each event go on to its receiver.
    bool eventFilter(QObject*, QEvent*) override {
      ++count;
      return false;
    }
  } delivered;
  QCoreApplication::instance()->installEventFilter(&delivered);
  for (int round = 0; round < 200; ++round) {
    delivered.count = 0;
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are asked for by type, because a general dispatch at the same event loop
    // level holds them back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (delivered.count == 0) break;
  }
  QCoreApplication::instance()->removeEventFilter(&delivered);
}

// The random source and the clock are shared by the whole process, so two of these must not
// overlap: the first to end would release both for the other.
SeededDrivenTime::SeededDrivenTime(std::uint32_t seed) {
  RandomSource::instance().seed(seed);
  ProgramClock::instance().drive();
}

SeededDrivenTime::~SeededDrivenTime() {
  ProgramClock::instance().release();
  RandomSource::instance().seed(std::nullopt);
}

// Returns at once and looks from timers: with 200 tries it looks 201 times, about 2 s, then gives
// up without a failure. text must stay valid for that long.
void answerNextBox(QMessageBox::StandardButton button, QString* text, int tries) {
  QTimer::singleShot(10, [button, text, tries] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(top);
          box && box->isVisible() && box->objectName() != QLatin1String("GlobalErrorsMessage")) {
        // Read before the click, which may close the box and delete it.
        if (text) *text = box->text();
        click(box->button(button));
        return;
      }
    if (tries > 0) answerNextBox(button, text, tries - 1);
  });
}

// Adds up counts without following the keys, so widgets deleted since do no harm.
int PaintRecord::total() const {
  int n = 0;
  for (const auto& [widget, count] : paints) n += count;
  return n;
}

// Forgetting the counts also makes each widget's next paint its first again, so onFirstPaint is
// called anew.
void PaintRecord::clear() {
  paints.clear();
  region = QRegion();
}

bool PaintRecord::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    // The count goes up first, so exactly the paint that makes it 1 calls onFirstPaint, ahead of
    // the widget's own handling.
    if (++paints[watched] == 1 && onFirstPaint) onFirstPaint(watched);
    region += static_cast<QPaintEvent*>(event)->region();
  }
  return false;
}

}  // namespace lexo::test
