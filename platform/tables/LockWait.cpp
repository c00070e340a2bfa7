/*
 * Paces the retries on a locked file: pause returns true for another try, false once the limit has
 * passed or the presenter cancelled.
 */
#include "LockWait.h"

#include <QThread>
#include <algorithm>

namespace lexo::tables {

namespace {
LockWaitPresenter& presenter() {
  static LockWaitPresenter p;
  return p;
}
}  // namespace

void setLockWaitPresenter(LockWaitPresenter p) { presenter() = std::move(p); }

const LockWaitPresenter& lockWaitPresenter() { return presenter(); }

LockWait::LockWait(QString file, int limitMs) : file_(std::move(file)), limitMs_(limitMs) { clock_.start(); }

LockWait::~LockWait() {
  // Runs only if a pause reached the presenter, so a wait that never paused shows nothing.
  if (presented_ && presenter().ended) presenter().ended();
}

bool LockWait::pause() {
  if (cancelled_) return false;
  const int elapsed = int(clock_.elapsed());
  if (elapsed >= limitMs_) return false;
  if (presenter().waiting) {
    if (!presented_ && presenter().started) presenter().started(file_);
    presented_ = true;
    if (!presenter().waiting(file_, elapsed, limitMs_)) {
      cancelled_ = true;
      return false;
    }
  } else {
    // With a limit of 1000 and 990 elapsed this asks for at most 10 ms.
    QThread::msleep(std::min(LockSliceMs / 2, limitMs_ - elapsed));
  }
  return true;  // one more try, also when the time just ran out
}

}  // namespace lexo::tables
