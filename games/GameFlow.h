// How a game waits without a nested event loop: the popups and the final-answer window are
// started (a context of their own, no modal loop), and the game goes on when they have closed.
//
// What must stay true:
// - A step's globals are set (prepare) only when its turn comes, so each popup shows what was
//   meant for it even when several follow one another.
// - The continuation never runs after the game's window has gone: the chain belongs to the game
//   window's manager and is dropped with it.
// - A popup that cannot be started does not stop the chain.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>

namespace lexo {
class WindowManager;
}

namespace lexo::games {

class GameFlow : public QObject {
  Q_OBJECT

 public:
  struct Step {
    QString procedure;
    std::function<void()> prepare;  // sets the globals the window shows; may be empty
  };

  explicit GameFlow(QObject* owner) : QObject(owner) {}

  // Shows the steps one after another, then runs done.  Steps queued while a chain runs (by a
  // done, say) are added to its end.
  void show(std::vector<Step> steps, std::function<void()> done = {});
  // A chain is running (a popup or the final-answer window is open or about to open).
  bool busy() const { return running_; }
  // Closes the window now open and forgets what was still to come (the game ends).
  void cancel();

 private:
  void next();

  std::deque<Step> steps_;
  QPointer<WindowManager> open_;
  bool running_ = false;
};

}  // namespace lexo::games
