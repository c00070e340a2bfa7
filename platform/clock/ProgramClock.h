// The program's one clock and its timers.
//
// Everything that counts time (countdowns, answer times, blinking, the date a record is stamped
// with) reads this clock and waits through ProgramTimer, never through the system clock or a bare
// QTimer. In a real run the clock is the system's and a ProgramTimer is a QTimer. A test drives
// the clock instead: `drive()` stops real time, and `advance()` moves it on, firing every timer
// that falls due, in order of time, on the calling thread, so no test waits in real time.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTime>
#include <QTimer>

#include <functional>
#include <vector>

namespace lexo {

class ProgramTimer;

class ProgramClock {
 public:
  static ProgramClock& instance();

  QDateTime now() const;
  QDate today() const { return now().date(); }
  QTime time() const { return now().time(); }

  // Tests: from now on time stands at `start` and moves only through advance().
  void drive(const QDateTime& start = QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
  // Moves driven time on by `msecs`, firing the timers due on the way (a timer started by a
  // firing timer fires too when it falls due within the step). Does nothing in real time.
  void advance(qint64 msecs);
  // Back to the system's clock; driven timers keep their remaining time on real timers.
  void release();
  bool driven() const { return driven_; }

 private:
  friend class ProgramTimer;
  ProgramClock() = default;
  void enrol(ProgramTimer* timer);
  void leave(ProgramTimer* timer);

  bool driven_ = false;
  QDateTime drivenNow_;
  std::vector<ProgramTimer*> timers_;
};

// A timer on the program's clock: a QTimer in real time, a due time on the driven clock in tests.
class ProgramTimer : public QObject {
  Q_OBJECT
 public:
  explicit ProgramTimer(QObject* parent = nullptr);
  ~ProgramTimer() override;

  void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
  bool isSingleShot() const { return singleShot_; }
  void setInterval(int msecs) { interval_ = qMax(0, msecs); }
  int interval() const { return interval_; }
  void start(int msecs);
  void start() { start(interval_); }
  void stop();
  bool isActive() const;

  // One call of `action` after `msecs` on the program's clock; dropped when `context` is destroyed.
  static void singleShot(int msecs, QObject* context, std::function<void()> action);

 signals:
  void timeout();

 private:
  friend class ProgramClock;
  void fire();

  QTimer real_;
  int interval_ = 0;
  bool singleShot_ = false;
  bool drivenActive_ = false;
  QDateTime due_;
  quint64 order_ = 0;  // keeps timers due at one moment in the order they were started
};

}  // namespace lexo
