// Waiting for a table file that another user (another context's write, another program) holds.
//
// What must stay true: the wait is bounded (the lock-wait setting, per operation) and happens
// between SQLite calls, never inside one, so whatever runs while the program waits cannot touch a
// statement that is half done.  While it waits, the presenter keeps windows painted and tells
// the learner what is waited for; the learner may end the wait, and the operation then fails
// (or settles for reading) as it would when the time is up.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

namespace lexo::tables {

// What is shown while waiting.  waiting() is called about ten times a second with the time
// waited so far and the limit, and answers false when the learner ended the wait; ended() is
// called once when the wait is over, when waiting() was called at all.
// started() comes once before the first waiting() of an operation, ended() once after its last;
// waits may nest when something run meanwhile waits too.
struct LockWaitPresenter {
  std::function<void(const QString& file)> started;
  std::function<bool(const QString& file, int elapsedMs, int limitMs)> waiting;
  std::function<void()> ended;
};
// The window layer installs the one that shows a notice; without it the wait only sleeps.
void setLockWaitPresenter(LockWaitPresenter presenter);
// The one installed now (a benchmark wraps it to time the waits).
const LockWaitPresenter& lockWaitPresenter();

// One operation's wait.
class LockWait {
 public:
  LockWait(QString file, int limitMs);
  ~LockWait();
  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;
  // Waits a moment; false when the wait is over (the time is up or the learner ended it).
  bool pause();
  bool cancelled() const { return cancelled_; }

 private:
  QString file_;
  int limitMs_;
  QElapsedTimer clock_;
  bool presented_ = false;
  bool cancelled_ = false;
};

// How long one SQLite call itself waits before it gives the wait back to LockWait.
inline constexpr int LockSliceMs = 100;

// The message ("File In Use", a notice) of an action refused because the file stayed locked
// past the wait or the learner stopped waiting: only that action fails, the program goes on.
inline constexpr int FileInUseMessage = 112;

}  // namespace lexo::tables
