// The real window caught as it is: the application that sees its first paint and the moment it
// has settled (BenchApp), its image saved (--shots), and its controls captured as a twin.  What
// must stay true: the watch costs the window nothing it would not do anyway, and neither side pays
// for a search through the program's widgets.
#pragma once

#include "WindowFigures.h"
#include "WindowTwin.h"

namespace windowbench {

QWidget* shown(const QString& name);

// ---- the end of a window's first paint, and the window settled ------------------------------

class BenchApp : public QApplication {
 public:
  BenchApp(int& argc, char** argv) : QApplication(argc, argv) {
    probe_.setInterval(0);
    QObject::connect(&probe_, &QTimer::timeout, [this] { probe(); });
  }

  // Watches the window of that object name (or a plain widget) from now on: its first paint, and
  // the moment it has settled, when settled is called (inside whatever event loop runs then).
  void watch(const QString& name, QWidget* widget = nullptr, std::function<void(bool)> settled = {}) {
    name_ = name;
    widget_ = widget;
    found_ = nullptr;
    paintedAt_ = -1;
    settledAt_ = -1;
    lastEventEnd_ = -1;
    delivered_ = 0;
    quiet_ = 0;
    paints_ = 0;
    watchedAt_ = nowMs();
    settled_ = std::move(settled);
    syncs_.clear();
    // A window of that name already shown (none is, on the roads taken) is found before the clock runs.
    if (!widget_ && name_ != QLatin1String("*")) found_ = shown(name_);
    boxes_.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes_.emplace_back(box);
    watching_ = true;
    probe_.start();
    if (RUNNING_ON_VALGRIND) CALLGRIND_ZERO_STATS;
  }
  double paintedAt() const { return paintedAt_; }
  double settledAt() const { return settledAt_; }
  // Paint events the watched window's controls got since the watch.
  int paints() const { return paints_; }
  // The window watched for: the name given, or the first window shown when it was "*".
  const QString& target() const { return name_; }
  void stop() {
    watching_ = false;
    probe_.stop();
    settled_ = nullptr;
    afterPaint_ = nullptr;
  }
  // A job posted as a zero timer the moment the watched window has first painted (so counted).
  void afterFirstPaint(std::function<void()> job) { afterPaint_ = std::move(job); }

  bool notify(QObject* receiver, QEvent* event) override {
    // The probe's own timer is the bench's, not the window's: it neither ends a quiet turn nor
    // moves the settled time.
    if (!watching_ || receiver == &probe_) return QApplication::notify(receiver, event);
    const QEvent::Type type = event->type();
    const bool sync = type == QEvent::Expose || type == QEvent::UpdateRequest;
    if (sync) syncs_.push_back(false);
    if (type == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(receiver)) boxes_.emplace_back(box);
      if (!widget_) noteShown(receiver);
    }
    const bool targetPaint = type == QEvent::Paint && isTarget(receiver);
    const bool paint = targetPaint && paintedAt_ < 0;
    // A timer set for later (a blink, a clock, a game's tick) is the window's own timing, not a
    // deferred job: it neither ends a quiet turn nor moves the settled time, though what it
    // posts (a repaint) does.
    const bool later = type == QEvent::Timer && isTimerForLater(receiver, static_cast<QTimerEvent*>(event)->timerId());
    const bool handled = QApplication::notify(receiver, event);
    if (later) return handled;
    ++delivered_;
    // Every delivery's end, however deeply nested: a called window runs its own loop inside the
    // click's delivery, which ends only when the window has closed (long after it settled).
    lastEventEnd_ = nowMs();
    if (targetPaint) ++paints_;
    if (paint) {
      if (syncs_.empty())
        finish();
      else
        syncs_.back() = true;
    }
    if (sync) {
      const bool painted = syncs_.back();
      syncs_.pop_back();
      if (painted) {
        if (syncs_.empty())
          finish();
        else
          syncs_.back() = true;
      }
    }
    return handled;
  }

 private:
  static bool isTimerForLater(QObject* receiver, int id) {
    auto* dispatcher = QAbstractEventDispatcher::instance(receiver->thread());
    if (!dispatcher) return false;
    for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(receiver))
      if (t.timerId == id) return t.interval > 0;
    return false;
  }
  // The window watched by name is looked for once, when a widget of that name is shown (the
  // window the click opens), and from then on known by its address: a lookup by name at every
  // event or turn would charge the program with the bench's own search through all the
  // program's widgets (hundreds in the frame and the menus behind the window), which the raw
  // side, watching its twin by address, never pays.
  void noteShown(QObject* receiver) {
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w) return;
    if (name_ == QLatin1String("*")) {
      if (w->isWindow() && !qobject_cast<QMessageBox*>(w) && !w->objectName().isEmpty()) {
        name_ = w->objectName();
        found_ = w;
      }
    } else if (w->objectName() == name_) {
      found_ = w;
    }
  }
  // A message box the program shows while the window is awaited (a lesson without words) is
  // answered with its first button, as the learner would; the boxes are noted as they are
  // shown, so no turn searches the program's widgets for them.
  void clickAwayBoxes() {
    // A click may show another box (noted meanwhile); a box still open is tried again next turn.
    const std::vector<QPointer<QMessageBox>> boxes = std::exchange(boxes_, {});
    for (const QPointer<QMessageBox>& box : boxes)
      if (box && box->isVisible())
        if (QAbstractButton* b = box->buttons().value(0)) QTest::mouseClick(b, Qt::LeftButton);
    for (const QPointer<QMessageBox>& box : boxes)
      if (box && box->isVisible()) boxes_.push_back(box);
  }
  QWidget* watched() const { return widget_ ? widget_.data() : found_.data(); }
  bool isTarget(QObject* receiver) const {
    const QWidget* t = watched();
    if (!t) return false;
    for (auto* w = qobject_cast<QWidget*>(receiver); w; w = w->parentWidget()) {
      if (w == t) return true;
      if (w->isWindow()) break;
    }
    return false;
  }
  void finish() {
    if (paintedAt_ >= 0) return;
    paintedAt_ = nowMs();
    if (afterPaint_) QTimer::singleShot(0, std::exchange(afterPaint_, nullptr));
  }

  // Settled: the window has painted, none of its fills waits (window::afterFirstPaint), and two
  // turns of the event loop in a row delivered nothing at all (no posted event, no timer due, no
  // paint): what the fills queued has run and been painted.  The probe is a zero timer, which
  // the event loop fires only once the posted events are through; the settled time is the end
  // of the last event delivered before the quiet turns (a fill, its paint), so the probe's own
  // turns are not counted.  No wall wait is involved: the window is settled the moment the
  // loop has nothing left to do for it.
  void probe() {
    if (!watching_) return;
    const bool lost = nowMs() - watchedAt_ > waitMs();
    QWidget* w = watched();
    if (w && !w->isVisible()) w = nullptr;
    if (paintedAt_ < 0 || !w) {
      delivered_ = 0;
      quiet_ = 0;
      clickAwayBoxes();
      if (lost) done(false);
      return;
    }
    if (lexo::ProgramClock::instance().driven()) lexo::ProgramClock::instance().advance(0);
    const bool idle = delivered_ == 0 && !lexo::window::fillPending(w);
    delivered_ = 0;
    quiet_ = idle ? quiet_ + 1 : 0;
    if (quiet_ >= 2) {
      settledAt_ = std::max(lastEventEnd_, paintedAt_);
      done(true);
    } else if (lost) {
      done(false);
    }
  }
  void done(bool settled) {
    probe_.stop();
    if (settled && RUNNING_ON_VALGRIND && dumpInstructions) {
      const QByteArray label = (widget_ ? "raw " : "layer ") + measuring.toUtf8();
      CALLGRIND_DUMP_STATS_AT(label.constData());
    }
    // Called from a turn of its own, off the probe's stack: the caller may run nested loops.
    if (auto call = std::move(settled_)) QTimer::singleShot(0, this, [call, settled] { call(settled); });
    settled_ = nullptr;
  }

  QString name_;
  QPointer<QWidget> widget_;
  QPointer<QWidget> found_;  // the window watched by name, once shown
  std::vector<QPointer<QMessageBox>> boxes_;  // message boxes shown since the watch began
  double paintedAt_ = -1, settledAt_ = -1, lastEventEnd_ = -1, watchedAt_ = 0;
  long delivered_ = 0;
  int quiet_ = 0, paints_ = 0;
  std::function<void(bool)> settled_;
  std::function<void()> afterPaint_;
  QTimer probe_;
  std::vector<bool> syncs_;
  bool watching_ = false;
};


BenchApp* app();

// --shots: the folder the windows' images go to (empty: none are taken).
inline QString shotsDir;

// Runs the event loop until done holds or the wait is over.  With the clock driven (--shots) the
// program's timers due now fire on the way, as they would in real time.
bool spinUntil(const std::function<bool()>& done, int ms = -1);

// Qt's own animations (a busy bar's stripes, a style's fades) stand at their start: this driver
// never moves their time on.
class StillAnimations : public QAnimationDriver {
 public:
  using QAnimationDriver::QAnimationDriver;
  qint64 elapsed() const override { return 0; }
};


// Every file of the tree dated as the driven clock: windows that list files show their times.
void dateTreeFiles(const QString& tree);
// Saves the window's image as <name>.png, once per name, after its fills have run.
void takeShot(const QString& name, QWidget* window);
// A control and its children as captured, counted into count.
Control capture(const QWidget* w, const QWidget* window, int& count);
// The window's visible controls, captured as its twin.
Twin captureTwin(QWidget* window);

}  // namespace windowbench
