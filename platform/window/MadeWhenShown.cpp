/*
 * Runs a making function at most once between resets, on demand or from an event filter that
 * catches the watched control's Show event.
 */
#include "MadeWhenShown.h"

#include <QEvent>
#include <QWidget>

namespace lexo::window {

void MadeWhenShown::ensure() {
  if (made_) return;
  made_ = true;
  stopWatching();
  make_();
}

void MadeWhenShown::makeWhenShown(QWidget* control) {
  if (made_ || !control) return;
  // One control is watched at a time: a second call moves the watch.
  stopWatching();
  watched_ = control;
  control->installEventFilter(this);
  // Already shown (a page current at opening): made before the window's next paint.
  if (control->isVisible()) ensure();
}

void MadeWhenShown::reset() {
  stopWatching();
  made_ = false;
}

void MadeWhenShown::stopWatching() {
  if (watched_) watched_->removeEventFilter(this);
  watched_ = nullptr;
}

bool MadeWhenShown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::Show) ensure();
  return false;
}

MadeWhenShownEach::MadeWhenShownEach(int count, std::function<void(int index)> make) {
  // The parts share one copy of the function, each passing its own index: a count of 3 gives 0, 1
  // and 2.
  auto shared = std::make_shared<std::function<void(int)>>(std::move(make));
  for (int n = 0; n < count; ++n) parts_.push_back(std::make_unique<MadeWhenShown>([shared, n] { (*shared)(n); }));
}

}  // namespace lexo::window
