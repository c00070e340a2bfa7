#include "OpeningFocus.h"

#include "WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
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

// The choice of an exclusive group the focus enters it at, as Tab does: its checked one.  Started
// on another, the learner's first Space would change the choice.
QWidget* checkedOfGroup(QWidget* w) {
  auto* button = qobject_cast<QAbstractButton*>(w);
  if (!button || button->isChecked()) return w;
  if (QButtonGroup* group = button->group(); group && group->exclusive())
    return group->checkedButton() ? group->checkedButton() : w;
  if (!button->autoExclusive() || !button->parentWidget()) return w;
  for (QAbstractButton* other : button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (other->autoExclusive() && other->isChecked() && !other->group()) return other;
  return w;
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
  // Qt starts a window of its own in its chosen or first control as it activates; one shown inside
  // the active frame gets nothing from Qt, so its start is given even where Qt's would do.
  const bool startedByQt = window->isWindow();
  if (chosen) {
    QWidget* start = deepestProxy(chosen);
    if (!isPoorStart(start)) {
      if (!startedByQt) start->setFocus(Qt::OtherFocusReason);
      return;
    }
    if (QWidget* better = firstTyping ? firstTyping : firstOther; better && better != start) better->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!natural) return;
  // Left to Qt, a window would open on whatever stands first, a button as well: Enter or Space
  // would press it before the learner has entered anything.
  QWidget* better = natural;
  if (isPoorStart(natural) || !takesInput(natural)) {
    better = firstTyping ? firstTyping : firstInput;
    if (!better) better = defaultButton(window);
    if (!better || !reachable(window, better)) better = firstOther;
  }
  if (better) better = checkedOfGroup(better);
  if (better && (better != natural || !startedByQt)) better->setFocus(Qt::OtherFocusReason);
}

}  // namespace lexo::window
