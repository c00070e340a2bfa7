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
  stopWatching();
  watched_ = control;
  control->installEventFilter(this);
  // Already shown (a page current at opening): made before the window's next paint.
  if (control->isVisible()) ensure();
}

void MadeWhenShown::stopWatching() {
  if (watched_) watched_->removeEventFilter(this);
  watched_ = nullptr;
}

bool MadeWhenShown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::Show) ensure();
  return false;
}

}  // namespace lexo::window
