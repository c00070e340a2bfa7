// Focus and keys: where the focus starts and whether it shows, the Tab path, the Alt+letters.
//
// What must stay true: the window is left as it was found.  The only keys sent are the Alt+letters
// two controls share (each must only move the focus, so the key is stopped before it could press
// one) and a label's own letter (which moves the focus to the entry it labels); the focus is put
// back where it was after them.
#include "WindowContract.h"
#include "platform/window/OpeningFocus.h"

#include "platform/window/KeyboardReach.h"
#include "platform/window/WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <map>

namespace lexo::test::contract {

namespace {

QWidget* deepestProxy(QWidget* w) {
  while (w && w->focusProxy()) w = w->focusProxy();
  return w;
}

bool isReadOnlyField(const QWidget* w) { return window::isReadOnlyEntry(w); }

// A control whose own parts (a spin box's entry, a combo's list, a list's viewport, a tab bar's
// scroll buttons) are not controls of the window.
bool isCompound(const QWidget* w) {
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QScrollBar*>(w) || qobject_cast<const QMenuBar*>(w);
}

bool isPartOfCompound(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (isCompound(p)) return true;
  return false;
}

// A control the learner enters something in: an entry, a list, a grid, a choice.
bool takesInput(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->isCheckable() && !qobject_cast<const QToolButton*>(w);
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
      qobject_cast<const QAbstractSpinBox*>(w))
    return !isReadOnlyField(w);
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// A control Tab must reach: an input, a button, a slider.
bool isTabControl(const QWidget* w) {
  if (qobject_cast<const QScrollBar*>(w)) return false;
  return takesInput(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

bool shownAndEnabled(const QWidget* window, const QWidget* w) {
  return w != window && w->window() == window && w->isVisibleTo(window) && w->isEnabled();
}

bool onTabPath(const QWidget* w) { return deepestProxy(const_cast<QWidget*>(w))->focusPolicy() & Qt::TabFocus; }

QString caption(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().isEmpty() ? b->toolTip() : b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().left(40);
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

QString describe(const QWidget* w) {
  if (!w) return QStringLiteral("nothing");
  QString out = QString::fromLatin1(w->metaObject()->className());
  if (const QString text = caption(w); !text.isEmpty()) out += QStringLiteral(" \"%1\"").arg(text);
  if (!w->objectName().isEmpty()) out += QStringLiteral(" (%1)").arg(w->objectName());
  return out;
}

// The controls Tab goes through from the window, in its order, each once.  Tab passes over one that
// hands its focus on (a tab control to its tab bar): the one it hands it to is the stop.
QList<QWidget*> tabPath(QWidget* window) {
  QList<QWidget*> path;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (!shownAndEnabled(window, w) || isPartOfCompound(w, window) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
      continue;
    if (!path.contains(w)) path << w;
  }
  return path;
}

// Whether b stands before a as a page is read (left to right, top to bottom), judged on the two
// blocks of their nearest common container that hold them, so that a group of controls is read
// as a whole before the group beside it.
bool readBefore(const QWidget* b, const QWidget* a) {
  const QWidget* common = a->parentWidget();
  while (common && !common->isAncestorOf(b)) common = common->parentWidget();
  if (!common) return false;
  auto blockOf = [common](const QWidget* w) {
    while (w->parentWidget() != common) w = w->parentWidget();
    return w;
  };
  if (a == common || b == common) return false;
  const QRect ra = blockOf(a)->geometry(), rb = blockOf(b)->geometry();
  if (rb.bottom() < ra.top()) return true;    // a row above
  if (rb.top() > ra.bottom()) return false;   // a row below
  return rb.right() < ra.left();              // beside it, to the left
}

// The Alt+letter a control's caption gives it, empty for none (a label's only with its buddy).
QKeySequence mnemonicOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return QKeySequence::mnemonic(b->text());
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->buddy() ? QKeySequence::mnemonic(l->text()) : QKeySequence();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return QKeySequence::mnemonic(g->title());
  return {};
}

// Notes the caption shortcuts that reach the window's controls and stops them there, so a
// check's key presses nothing.
class ShortcutStop : public QObject {
 public:
  explicit ShortcutStop(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
      w->installEventFilter(this);
      watched_ << w;
    }
  }
  ~ShortcutStop() override {
    for (const QPointer<QWidget>& w : watched_)
      if (w) w->removeEventFilter(this);
  }
  QList<QWidget*> reached;
  bool stopLabels = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return false;
    auto* w = static_cast<QWidget*>(watched);
    reached << w;
    return !qobject_cast<QLabel*>(w) || stopLabels;
  }

 private:
  QList<QPointer<QWidget>> watched_;
};

void pressAlt(QWidget* window, const QKeySequence& key) {
  const QKeyCombination combination = key[0];
  QTest::keyClick(window->windowHandle(), combination.key(), combination.keyboardModifiers());
  QCoreApplication::processEvents();
}

void focusFaults(QWidget* window, const QList<QWidget*>& path, Faults& faults) {
  QWidget* focus = window->focusWidget();
  if (focus && (focus == window || !window->isAncestorOf(focus))) focus = nullptr;
  if (!focus) {
    if (!path.isEmpty()) faults.push_back({QStringLiteral("focus"), QStringLiteral("no control has the focus at the opening")});
    return;
  }
  if (!window->testAttribute(Qt::WA_KeyboardFocusChange))
    faults.push_back({QStringLiteral("focus"), QStringLiteral("%1 has the focus but shows no focus frame").arg(describe(focus))});
  if (qobject_cast<QTabBar*>(focus)) {
    faults.push_back({QStringLiteral("focus"), QStringLiteral("the focus starts on the tab bar")});
    return;
  }
  if (isReadOnlyField(focus)) {
    faults.push_back({QStringLiteral("focus"), QStringLiteral("the focus starts on the read-only %1").arg(describe(focus))});
    return;
  }
  QWidget* firstInput = nullptr;
  for (QWidget* w : path)
    if (takesInput(w)) {
      firstInput = w;
      break;
    }
  // A window may start in another of its inputs than the first (a list's own list before its
  // locator), never on a button while it has one.
  QWidget* target = nullptr;
  for (QWidget* w : path)
    if (deepestProxy(w) == deepestProxy(focus)) target = w;
  if (firstInput && !(target && takesInput(target)))
    faults.push_back({QStringLiteral("focus"), QStringLiteral("the focus starts on %1, not on the first input %2")
                                                   .arg(describe(focus), describe(firstInput))});
  else if (QAbstractButton* button = window::defaultButton(window); !firstInput && button && deepestProxy(focus) != button)
    faults.push_back({QStringLiteral("focus"), QStringLiteral("the focus starts on %1, not on the default button %2")
                                                   .arg(describe(focus), describe(button))});
}

// A radio button of a group Tab enters at its checked one: the arrow keys move between them.
bool reachedByArrows(const QWidget* w) {
  const auto* radio = qobject_cast<const QRadioButton*>(w);
  if (!radio || !w->parentWidget()) return false;
  for (const QRadioButton* other : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (other != w && other->isEnabled() && other->isVisible() && onTabPath(other)) return true;
  return false;
}

void tabFaults(QWidget* window, const QList<QWidget*>& path, Faults& faults) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!shownAndEnabled(window, w) || isPartOfCompound(w, window)) continue;
    if (isReadOnlyField(w) && onTabPath(w))
      faults.push_back({QStringLiteral("keys"), QStringLiteral("Tab stops at the read-only %1").arg(describe(w))});
    else if (isTabControl(w) && !onTabPath(w) && !reachedByArrows(w))
      faults.push_back({QStringLiteral("keys"), QStringLiteral("Tab never reaches %1").arg(describe(w))});
    // Tab that walks a list cell by cell changes its row with every press and leaves it only past the last.
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->tabKeyNavigation() && onTabPath(view))
      faults.push_back({QStringLiteral("keys"), QStringLiteral("Tab moves from cell to cell in %1 instead of on").arg(describe(w))});
  }
  // A tab bar turns pages rather than standing among what is read on them; a block that keeps an
  // order of its own is held to it only as a whole.
  for (qsizetype n = 1; n < path.size(); ++n) {
    const QWidget* ownBlock = window::ownTabOrderBlock(path[n]);
    if (ownBlock && ownBlock == window::ownTabOrderBlock(path[n - 1])) continue;
    if (!qobject_cast<QTabBar*>(path[n]) && !qobject_cast<QTabBar*>(path[n - 1]) && readBefore(path[n], path[n - 1]))
      faults.push_back({QStringLiteral("keys"),
                        QStringLiteral("Tab goes from %1 back to %2").arg(describe(path[n - 1]), describe(path[n]))});
  }
}

void mnemonicFaults(QWidget* window, Faults& faults) {
  std::map<QString, QList<QWidget*>> byKey;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window)) continue;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && !label->buddy()->isVisibleTo(window))
      faults.push_back({QStringLiteral("keys"), QStringLiteral("%1 labels a hidden control").arg(describe(w))});
    if (const QKeySequence key = mnemonicOf(w); !key.isEmpty()) byKey[key.toString(QKeySequence::PortableText)] << w;
  }
  if (byKey.empty()) return;
  // Keys reach a window only while it is the active one.
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window, 5000)) return;
  QPointer<QWidget> focus = window->focusWidget();
  ShortcutStop stop(window);
  for (const auto& [text, controls] : byKey) {
    const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (controls.size() > 1) {
      // Shared: the letter only moves the focus between the controls that share it.
      stop.reached.clear();
      pressAlt(window, key);
      QStringList names;
      for (QWidget* w : controls) names << describe(w);
      for (QWidget* w : stop.reached)
        faults.push_back({QStringLiteral("keys"), QStringLiteral("%1, which %2 share, presses %3")
                                                      .arg(text, names.join(QStringLiteral(" and ")), describe(w))});
      continue;
    }
    auto* label = qobject_cast<QLabel*>(controls.front());
    if (!label) continue;  // a button's own letter presses it: not sent
    QWidget* buddy = deepestProxy(label->buddy());
    if (!buddy->isEnabled() || !buddy->isVisibleTo(window)) continue;  // a hidden one is reported above
    stop.stopLabels = false;
    pressAlt(window, key);
    stop.stopLabels = true;
    if (QApplication::focusWidget() != buddy)
      faults.push_back({QStringLiteral("keys"), QStringLiteral("%1 of %2 moves the focus to %3, not to %4")
                                                    .arg(text, describe(label), describe(QApplication::focusWidget()),
                                                         describe(buddy))});
  }
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace

Faults focusAndKeyFaults(QWidget* window) {
  Faults faults;
  if (!window) return faults;
  const QList<QWidget*> path = tabPath(window);
  focusFaults(window, path, faults);
  tabFaults(window, path, faults);
  mnemonicFaults(window, faults);
  return faults;
}

}  // namespace lexo::test::contract
