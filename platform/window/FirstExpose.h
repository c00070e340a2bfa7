// The one watcher for "a window of the program is on screen": the first expose of a shown
// top-level window.  The start-up's late work waits for it, and the start-up benchmark ends there
// (the programs and the bare yardstick alike, so they are measured to the same moment).
//
// What must stay true: the work runs once, inside the delivery of that expose, before the window
// paints (the window paints in the same turn, right after); the watcher leaves the application
// then, or when it is destroyed.  Header only and Qt only, so the yardstick links nothing of
// the program.  A fill that must wait for one window's own paint is afterFirstPaint's
// (AfterFirstPaint.h), which also sees a control shown inside a window already on screen.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <functional>
#include <utility>

namespace lexo::window {

class FirstExpose final : public QObject {
 public:
  // Watches until the first expose, then runs work; owned by parent when given.
  explicit FirstExpose(std::function<void()> work, QObject* parent = nullptr) : QObject(parent), work_(std::move(work)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~FirstExpose() override { stop(); }

  bool waiting() const { return bool(work_); }
  // Runs the work now if it has not run; it never runs twice.
  void runNow() {
    stop();
    if (!work_) return;
    const std::function<void()> work = std::exchange(work_, nullptr);
    work();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Expose goes to the native window (QWindow), not to the widget it shows.
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
      const auto* window = static_cast<const QWindow*>(watched);
      if (window->isTopLevel() && window->isVisible() && window->isExposed()) runNow();
    }
    return false;
  }

 private:
  void stop() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  }

  std::function<void()> work_;
};

}  // namespace lexo::window
