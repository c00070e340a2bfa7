/*
 * Keeps program time in two modes: the system's, or a driven one that stands still until
 * advance(). Each timer enrols with the clock when built and leaves when destroyed, so drive() and
 * release() can move waiting timers between real and driven waits. Both kinds of wait end in the
 * same timeout() signal. The clock and the timers share one start counter, which settles which of
 * two timers due together fires first.
 */
#include "ProgramClock.h"

#include <algorithm>

namespace lexo {

namespace {
quint64 nextOrder = 0;
}

ProgramClock& ProgramClock::instance() {
  static ProgramClock clock;
  return clock;
}

QDateTime ProgramClock::now() const { return driven_ ? drivenNow_ : QDateTime::currentDateTime(); }

void ProgramClock::drive(const QDateTime& start) {
  const bool wasDriven = driven_;
  driven_ = true;
  drivenNow_ = start;
  // Timers that are already driven keep their due times when the start is moved.
  if (wasDriven) return;
  // Running real timers carry on from the driven start with their full interval.
  for (ProgramTimer* timer : timers_) {
    if (!timer->real_.isActive()) continue;
    timer->real_.stop();
    timer->drivenActive_ = true;
    timer->due_ = drivenNow_.addMSecs(timer->interval_);
    timer->order_ = nextOrder++;
  }
}

void ProgramClock::advance(qint64 msecs) {
  if (!driven_) return;
  // A negative step counts as zero, which still fires timers already due.
  const QDateTime target = drivenNow_.addMSecs(qMax<qint64>(0, msecs));
  for (;;) {
    ProgramTimer* next = nullptr;
    for (ProgramTimer* timer : timers_) {
      if (!timer->drivenActive_ || timer->due_ > target) continue;
      if (!next || timer->due_ < next->due_ || (timer->due_ == next->due_ && timer->order_ < next->order_))
        next = timer;
    }
    if (!next) break;
    // After a second drive() to a later start a due time can lie behind the clock, which must not
    // run back to it.
    drivenNow_ = qMax(drivenNow_, next->due_);
    // The timer's state is settled before it fires, so a slot that stops or restarts it has the
    // last word. With interval 100, advance(250) fires at 100 and 200 and leaves it due at 300.
    if (next->singleShot_) {
      next->drivenActive_ = false;
    } else {
      // A zero interval would fire for ever within one step: it fires once per millisecond.
      next->due_ = drivenNow_.addMSecs(qMax(1, next->interval_));
      next->order_ = nextOrder++;
    }
    next->fire();
    if (!driven_) return;  // a timer handed time back to the system
  }
  drivenNow_ = target;
}

void ProgramClock::release() {
  if (!driven_) return;
  const QDateTime stoppedAt = drivenNow_;
  driven_ = false;
  for (ProgramTimer* timer : timers_) {
    if (!timer->drivenActive_) continue;
    timer->drivenActive_ = false;
    timer->real_.start(int(qMax<qint64>(0, stoppedAt.msecsTo(timer->due_))));
  }
}

void ProgramClock::enrol(ProgramTimer* timer) { timers_.push_back(timer); }

void ProgramClock::leave(ProgramTimer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

ProgramTimer::ProgramTimer(QObject* parent) : QObject(parent) {
  connect(&real_, &QTimer::timeout, this, [this] {
    // The real timer runs the first wait of a released driven timer; the interval applies after.
    if (!singleShot_ && real_.interval() != interval_) real_.setInterval(interval_);
    if (singleShot_) real_.stop();
    emit timeout();
  });
  ProgramClock::instance().enrol(this);
}

ProgramTimer::~ProgramTimer() { ProgramClock::instance().leave(this); }

void ProgramTimer::start(int msecs) {
  interval_ = qMax(0, msecs);
  auto& clock = ProgramClock::instance();
  if (clock.driven()) {
    real_.stop();
    drivenActive_ = true;
    due_ = clock.now().addMSecs(interval_);
    order_ = nextOrder++;
  } else {
    drivenActive_ = false;
    real_.start(interval_);
  }
}

void ProgramTimer::stop() {
  real_.stop();
  drivenActive_ = false;
}

bool ProgramTimer::isActive() const { return drivenActive_ || real_.isActive(); }

void ProgramTimer::fire() { emit timeout(); }

void ProgramTimer::singleShot(int msecs, QObject* context, std::function<void()> action) {
  auto* timer = new ProgramTimer(context);
  timer->setSingleShot(true);
  QObject::connect(timer, &ProgramTimer::timeout, timer, [timer, action = std::move(action)] {
    // Deletion waits for the event loop, so the timer and the action it holds outlast this call.
    timer->deleteLater();
    action();
  });
  timer->start(msecs);
}

}  // namespace lexo
