#include "OpeningFocus.h"

#include "WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QToolButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace lexo::window {

namespace {

QWidget* deepestProxy(QWidget* w) {
  while (w && w->focusProxy()) w = w->focusProxy();
  return w;
}

// A poor place to start: typed letters go nowhere there.
bool isPoorStart(const QWidget* w) { return !w || qobject_cast<const QTabBar*>(w) || isReadOnlyEntry(w); }

// A control the learner enters something in: typing, a list or grid, a choice to tick.
bool takesInput(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->isCheckable() && !qobject_cast<const QToolButton*>(w);
  return takesTyping(w) || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w);
}

// Whether Tab could reach the control in the window as it will show.
bool reachable(const QWidget* window, const QWidget* w) {
  return w != window && window->isAncestorOf(w) && w->window() == window->window() && (w->focusPolicy() & Qt::TabFocus) &&
         w->isEnabled() && w->isVisibleTo(window);
}

}  // namespace

bool isReadOnlyEntry(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->isReadOnly();
  return false;
}

bool takesTyping(const QWidget* control) {
  if (!control || !control->isEnabled()) return false;
  if (auto* e = qobject_cast<const QLineEdit*>(control)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QTextEdit*>(control)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(control)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QAbstractSpinBox*>(control)) return !e->isReadOnly();
  if (auto* c = qobject_cast<const QComboBox*>(control)) return c->isEditable();
  return false;
}

void chooseOpeningFocus(QWidget* window) {
  if (!window) return;
  QWidget* chosen = window->focusWidget();
  if (chosen && (chosen == window || !window->isAncestorOf(chosen))) chosen = nullptr;
  QWidget* firstTyping = nullptr;
  QWidget* firstInput = nullptr;
  QWidget* firstOther = nullptr;  // the first that is no tab bar, for a window with nothing to type into
  QWidget* natural = nullptr;     // where Qt would start
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (!reachable(window, w)) continue;
    QWidget* target = deepestProxy(w);
    if (!natural) natural = target;
    if (!firstTyping && takesTyping(target)) firstTyping = target;
    if (!firstInput && takesInput(target)) firstInput = target;
    if (!firstOther && !qobject_cast<QTabBar*>(target)) firstOther = target;
    if (firstTyping && firstOther) break;
  }
  if (chosen) {
    const QWidget* start = deepestProxy(chosen);
    if (!isPoorStart(start)) return;
    if (QWidget* better = firstTyping ? firstTyping : firstOther; better && better != start) better->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Left to Qt, a window would open on whatever stands first, a button as well: Enter or Space
  // would press it before the learner has entered anything.
  if (!natural || (!isPoorStart(natural) && takesInput(natural))) return;
  QWidget* better = firstTyping ? firstTyping : firstInput;
  if (!better) better = defaultButton(window);
  if (!better || !reachable(window, better)) better = firstOther;
  if (better && better != natural) better->setFocus(Qt::OtherFocusReason);
}

}  // namespace lexo::window
