#include "GameFlow.h"

#include "platform/window/Procedures.h"

#include <QMetaObject>

namespace lexo::games {

void GameFlow::show(std::vector<Step> steps, std::function<void()> done) {
  for (Step& s : steps) steps_.push_back(std::move(s));
  // A step without a procedure is a continuation: it runs in its turn and opens nothing.
  if (done) steps_.push_back({QString(), std::move(done)});
  if (!running_) next();
}

void GameFlow::cancel() {
  steps_.clear();
  running_ = false;
  if (open_) open_->post();
  open_ = nullptr;
}

void GameFlow::next() {
  running_ = true;
  while (!steps_.empty()) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.procedure.isEmpty()) {
      if (step.prepare) step.prepare();
      continue;
    }
    if (step.prepare) step.prepare();
    WindowManager* window = procedures::start(step.procedure);
    if (!window) continue;
    open_ = window;
    // Queued, so the popup's own closing has finished before the game goes on.
    connect(
        window, &WindowManager::closed, this,
        [this] {
          QMetaObject::invokeMethod(
              this,
              [this] {
                open_ = nullptr;
                if (running_) next();
              },
              Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    return;
  }
  running_ = false;
}

}  // namespace lexo::games
