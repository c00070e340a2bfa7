/*
 * Filters the events of a popup window and its controls and asks the manager to post once a click
 * or a loss of focus ends it. watch() covers the existing tree, and eventFilter() extends the
 * filter to controls added later. Both triggers meet in close(), where a flag lets only the first
 * through.
 */
#include "ClosingPopup.h"

#include "WindowManager.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace lexo {

ClosingPopup::ClosingPopup(WindowManager& manager, Qt::MouseButtons buttons)
    : QObject(&manager), manager_(manager), buttons_(buttons) {}

void ClosingPopup::watch(QWidget* window) {
  window_ = window;
  watchTree(window);
}

void ClosingPopup::watchTree(QWidget* widget) {
  // Installing again moves the filter to the front; it is never installed twice.
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

void ClosingPopup::close(bool queued) {
  if (closePosted_) return;
  closePosted_ = true;
  // Queued with this as the context, so the call is dropped if this object is destroyed first.
  if (queued)
    QMetaObject::invokeMethod(this, [this] { manager_.post(); }, Qt::QueuedConnection);
  else
    manager_.post();
}

bool ClosingPopup::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // With left and right accepted (1 | 2), a middle press (4) gives 0 and goes on to the
      // control.
      if (buttons_ & static_cast<QMouseEvent*>(event)->button()) {
        close(false);
        return true;
      }
      break;
    case QEvent::ContextMenu:
      return true;
    case QEvent::ChildAdded: {
      // Sent while the child is being made: its own children come later, through it.
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) watchTree(static_cast<QWidget*>(child));
      break;
    }
    case QEvent::WindowActivate:
      // Child controls get activation events too, so only the window's own may count.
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
