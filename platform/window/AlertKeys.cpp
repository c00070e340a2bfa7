#include "AlertKeys.h"

#include "WindowKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace lexo {

int keyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  // Alt with the number pad's digits types a letter by its code (AltCodes.h), never an alert key.
  if ((event.modifiers() & Qt::AltModifier) && (event.modifiers() & Qt::KeypadModifier)) return 0;
  int code = 0;
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    code = 65 + (key - Qt::Key_A);
  else if (key >= Qt::Key_0 && key <= Qt::Key_9)
    code = 48 + (key - Qt::Key_0);
  else if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    code = 112 + (key - Qt::Key_F1);
  else
    return 0;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::ShiftModifier) code += ShiftKeyCode;
  if (modifiers & Qt::ControlModifier) code += CtrlKeyCode;
  if (modifiers & Qt::AltModifier) code += AltKeyCode;
  return code;
}

AlertKeys::AlertKeys(QWidget* window, std::vector<KeyCodeRange> ranges, Handler handler)
    : QObject(window), window_(window), ranges_(std::move(ranges)), handler_(std::move(handler)) {
  // The application sees a key before the focused control does; a filter on the window would
  // only see what the control let through.
  QCoreApplication::instance()->installEventFilter(this);
}

AlertKeys::~AlertKeys() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool AlertKeys::isAlertKey(int keyCode) const {
  if (keyCode == 0) return false;
  for (const KeyCodeRange& r : ranges_)
    if (keyCode >= r.first && keyCode <= r.last) return true;
  return false;
}

void AlertKeys::addAlias(int from, int to) { aliases_[from] = to; }

int AlertKeys::handledAs(int keyCode) const {
  const auto alias = aliases_.find(keyCode);
  return alias == aliases_.end() ? keyCode : alias->second;
}

bool AlertKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !window_ || widget->window() != window_) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  const int code = handledAs(keyCodeOf(key));
  if (!isAlertKey(code)) return false;
  // A key the window declared for itself, or one its explicit shortcut is bound to, goes on.
  if (window::keyIsTakenOtherwise(window_, key)) return false;
  // Accepting the override keeps shortcuts and mnemonics ("&Close" on Alt+C) from taking the key.
  event->accept();
  if (type == QEvent::KeyPress && handler_) handler_(code, widget);
  return true;
}

}  // namespace lexo
