#include "ClosingPopup.h"

#include "WindowManager.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace lexo {

ClosingPopup::ClosingPopup(WindowManager& manager, Qt::MouseButtons buttons)
    : QObject(&manager), manager_(manager), buttons_(buttons) {}

void ClosingPopup::watch(QWidget* window) {
  window_ = window;
  window->installEventFilter(this);
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
}

void ClosingPopup::close(bool queued) {
  if (closePosted_) return;
  closePosted_ = true;
  if (queued)
    QMetaObject::invokeMethod(this, [this] { manager_.post(); }, Qt::QueuedConnection);
  else
    manager_.post();
}

bool ClosingPopup::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (buttons_ & static_cast<QMouseEvent*>(event)->button()) {
        close(false);
        return true;
      }
      break;
    case QEvent::ContextMenu:
      return true;
    case QEvent::WindowActivate:
      if (watched == window_) wasActive_ = true;
      break;
    case QEvent::WindowDeactivate:
      if (watched == window_ && wasActive_) close(true);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace lexo
