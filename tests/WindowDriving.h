// Driving real windows as a person would: finding a control by its name, clicking, typing, calling
// a procedure and playing steps on its window, standing in for a procedure, and a watchdog that
// closes what was left open so a fault fails the test instead of hanging the run; and the seeded
// draws and driven clock a timed window is played with.
//
// What must stay true: every helper acts through real events on the real widgets (mouse clicks,
// key presses), and a control that is not there is a test failure, never a crash.
#pragma once

#include "platform/context/Context.h"
#include "platform/window/Procedures.h"
#include "platform/window/WindowManager.h"

#include <QMessageBox>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>

class QAbstractButton;
class QTabBar;
class QTabWidget;
class QTableView;

namespace lexo::test {

// The running window manager of that class (a started window), or none.
template <typename T>
T* runningWindow() {
  for (WindowManager* m : procedures::running())
    if (auto* found = qobject_cast<T*>(m)) return found;
  return nullptr;
}

// The text a label or line edit of that object name shows; a failure when there is neither.
QString shownText(QWidget* window, const QString& name);
// The text of a label of the window; empty (and a failure) when there is none of that name.
QString labelText(QWidget* window, const QString& name);

// What the window shows, one line per control that is not hidden: its class, name and shown text
// (a label's or entry's text, a button's caption and check, a group box's title, a tab's text).
// Two states compared say whether anything a learner sees changed in between.
QStringList shownState(QWidget* window);

// The names of the window's controls, of those named, in the order Tab goes through them from
// the window.
QStringList focusChainOf(QWidget* window, const QStringList& names);

// The control of that object name in the window; a failure when there is none.
template <typename T = QWidget>
T* child(QWidget* window, const QString& name) {
  T* found = window ? window->findChild<T*>(name) : nullptr;
  EXPECT_NE(found, nullptr) << "no " << name.toStdString();
  return found;
}

// A mouse click on the button (a check box or radio button on its indicator); nothing when null.
void click(QAbstractButton* button);
// A mouse click on the window's button of that name.
void click(QWidget* window, const QString& buttonName);

// A mouse click on the tab.
void clickTab(QTabBar* bar, int index);
void clickTab(QTabWidget* sheet, int index);

// A mouse click on a row of a list (twice: a double-click as the system delivers it, a click
// first, then the double-click and its release).
void clickRow(QTableView* view, int row, int column = 0, bool twice = false);

// Replaces what the entry (a line or text edit) holds by typing: focus, everything selected,
// deleted, then the text key by key.
void typeInto(QWidget* entry, const QString& text);
void typeInto(QWidget* window, const QString& entryName, const QString& text);

// Keys as the window system delivers them: to the window, which passes each to the control with
// the focus and on to its parents when that control leaves it unused; each with the window
// system's time stamp, a later one for every key (the window's shortcuts are not tried: these
// are for Enter and Escape).
// A key pressed and let go.
void pressKey(QWidget* window, Qt::Key key);
// A key pressed whose release never reaches the program: the window closes on the press, and on
// Wayland the toolkit drops the release the compositor sends after it.
void pressKeyReleaseLost(QWidget* window, Qt::Key key);
// A key held down, then let go, with the repeats as X sends them, unmarked: a release and a press
// of one time stamp for each, or, where the server tells repeats apart, presses without releases.
enum class KeyRepeats { PairedWithReleases, PressesOnly };
void holdKey(QWidget* window, Qt::Key key, KeyRepeats repeats, int count = 3);

// The pointer reaches the control (it enters), then drags across it at mid height from its left
// edge to its right, as a user selecting its text does.
void dragAcross(QWidget* control);

// The centre of a shown window with the frame the window layer keeps room for around it: what a
// learner sees centred under a window manager (the test platform draws no frame of its own).
QPoint centreWithFrame(const QWidget* window);

// Runs steps once a window of that object name is shown and ready holds for it, when given
// (looking every 10 ms, at most 5 s; a failure when it never shows).
void whenShown(const QString& windowName, std::function<void(QWidget*)> steps,
               std::function<bool(QWidget*)> ready = {});

// How callAndDrive finds and leaves the window.
struct Drive {
  QString window;                     // the window's object name, when not the procedure's
  std::function<bool(QWidget*)> ready;  // waits until this holds as well (e.g. a list loaded)
  QString closeWith;                  // the button clicked after the steps, when still open
  bool closeAfter = false;            // else closes the window after the steps, when still open
};

// Calls the procedure in the caller's context, as its caller would, and once its window is up
// and its opening handled, plays whileOpen on it.  Answers the call's response; a failure when
// the window never opened.
int callAndDrive(Context& caller, const QString& procedure, const std::function<void(QWidget*)>& whileOpen,
                 const Drive& drive = {});

// Stands in for a procedure while it lives (one not built yet, or one a test only needs to see
// called): every call or start runs work in the procedure's context at once, then
//   ClosesAtOnce  shows a window of the procedure's name that closes itself once opened,
//   StaysOpen     shows a window of the procedure's name until it is closed or posted,
//   NoWindow      opens nothing at all.
// The name is taken out again when it ends.
class ScopedStandIn {
 public:
  enum Window { ClosesAtOnce, StaysOpen, NoWindow };
  ScopedStandIn(const QString& procedure, std::function<void(Context&)> work, Window window = ClosesAtOnce);
  ~ScopedStandIn();
  ScopedStandIn(const ScopedStandIn&) = delete;
  ScopedStandIn& operator=(const ScopedStandIn&) = delete;
  int runs() const { return *runs_; }

 private:
  QString procedure_;
  std::shared_ptr<int> runs_;
};

// Closes every visible window when it fires (after the given time), so a test whose window was
// left waiting ends with a failure instead of hanging the run.
class Watchdog {
 public:
  explicit Watchdog(int milliseconds = 20000);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  bool fired() const { return fired_; }

 private:
  QTimer timer_;
  bool fired_ = false;
};

// Clicks away every window of that object name (a program popup that waits for a click) while it
// lives, noting each one; onShown runs first, with the popup still open.
class PopupClicker {
 public:
  explicit PopupClicker(const QString& windowName, std::function<void(QWidget*)> onShown = {});
  int clicked() const { return clicked_; }

 private:
  QString name_;
  std::function<void(QWidget*)> onShown_;
  QTimer poll_;
  QPointer<QWidget> last_;
  int clicked_ = 0;
};

// Closes the manager's window and waits until its procedure has ended (its closed signal), at most
// the given time; false when it did not end.
bool closeAndWaitEnded(WindowManager& manager, int milliseconds = 5000);

// Runs what the program has already queued (posted events, zero-time timers and the deletions they
// ask for), and what those queue in turn, until a turn of the event loop delivers nothing, so a
// check that nothing happened comes after every reaction the last step set off.
void runQueuedEvents();
// Presses a button of the next question or warning box shown (not the error manager's), when it
// shows, and keeps its text in *text when given.
void answerNextBox(QMessageBox::StandardButton button, QString* text = nullptr, int tries = 200);

// Random draws from a fixed seed and the program's clock driven while it lives, so a timed
// window plays the same way on every run and no test waits in real time; afterwards the clock is
// the system's again and the draws unseeded.
class SeededDrivenTime {
 public:
  explicit SeededDrivenTime(std::uint32_t seed);
  ~SeededDrivenTime();
  SeededDrivenTime(const SeededDrivenTime&) = delete;
  SeededDrivenTime& operator=(const SeededDrivenTime&) = delete;
};

// The paint events widgets get while this watches them: installed on one widget (its own paints,
// and the region they covered, in its coordinates) or on the application (every widget's count).
class PaintRecord : public QObject {
 public:
  std::map<const QObject*, int> paints;
  QRegion region;
  // Called at each widget's first paint event, before it paints (what a widget shows first).
  std::function<void(QObject*)> onFirstPaint;
  int total() const;
  void clear();
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lexo::test
