#include "KeyboardReach.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenuBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <vector>

namespace lexo::window {

namespace {

// Whether the control is an entry the learner cannot type into now; nullopt for another control.
std::optional<bool> readOnlyEntry(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->isReadOnly();
  return std::nullopt;
}

bool insideSpinBox(const QWidget* w) { return qobject_cast<const QAbstractSpinBox*>(w->parentWidget()); }

constexpr const char* OffTabPath = "lexoOffTabPath";  // taken off by this layer, not by its window

void placeOnTabPath(QWidget* entry, bool readOnly) {
  const Qt::FocusPolicy policy = entry->focusPolicy();
  if (readOnly && (policy & Qt::TabFocus)) {
    entry->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
    entry->setProperty(OffTabPath, true);
  } else if (!readOnly && entry->property(OffTabPath).toBool()) {
    entry->setFocusPolicy(Qt::FocusPolicy(policy | Qt::TabFocus));
    entry->setProperty(OffTabPath, false);
  }
}

// Follows an entry's read-only state after the opening (a form's fields locked and unlocked).
class ReadOnlyWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ReadOnlyChange && watched->isWidgetType())
      if (auto* w = static_cast<QWidget*>(watched); const std::optional<bool> readOnly = readOnlyEntry(w))
        placeOnTabPath(w, *readOnly);
    return false;
  }
};

constexpr const char* OwnTabOrder = "lexoOwnTabOrder";

QWidget* deepestProxy(QWidget* w) {
  while (w && w->focusProxy()) w = w->focusProxy();
  return w;
}

// A control whose own parts (a spin box's entry, a list's viewport, a tab bar's scroll buttons)
// go with it on the Tab path.
bool isCompound(const QWidget* w) {
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QScrollBar*>(w) || qobject_cast<const QMenuBar*>(w);
}

bool onTabPath(const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }

// Whether b stands before a as a page is read: a row above, or beside it to the left.
bool readBefore(const QRect& b, const QRect& a) {
  if (b.bottom() < a.top()) return true;
  if (b.top() > a.bottom()) return false;
  return b.right() < a.left();
}

// The children of container in reading order, hidden ones too (a control shown by a mode keeps its
// room, and must stand in its place when it shows); a stack's pages in their own order.
QList<QWidget*> childrenInReadingOrder(QWidget* container) {
  QList<QWidget*> left;
  for (QWidget* c : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!c->isWindow()) left << c;
  if (auto* stack = qobject_cast<QStackedWidget*>(container)) {
    std::sort(left.begin(), left.end(), [stack](QWidget* a, QWidget* b) { return stack->indexOf(a) < stack->indexOf(b); });
    return left;
  }
  QList<QWidget*> ordered;
  while (!left.isEmpty()) {
    // The first that nothing left stands before; of equals the one highest up, then leftmost.
    qsizetype pick = -1;
    for (qsizetype i = 0; i < left.size(); ++i) {
      bool free = true;
      for (qsizetype j = 0; j < left.size() && free; ++j)
        if (j != i && readBefore(left[j]->geometry(), left[i]->geometry())) free = false;
      if (!free) continue;
      const QRect r = left[i]->geometry();
      if (pick < 0 || std::pair(r.top(), r.left()) < std::pair(left[pick]->geometry().top(), left[pick]->geometry().left()))
        pick = i;
    }
    if (pick < 0) pick = 0;  // the controls overlap each other in a ring: keep the order they were made in
    ordered << left.takeAt(pick);
  }
  return ordered;
}

// The controls of block on the Tab path in the order its window chained them.
void appendInOwnOrder(QWidget* block, std::vector<QWidget*>& path) {
  for (QWidget* w = block->nextInFocusChain(); w && w != block; w = w->nextInFocusChain()) {
    if (!block->isAncestorOf(w)) continue;
    if (onTabPath(w) && !w->focusProxy() && std::find(path.begin(), path.end(), w) == path.end()) path.push_back(w);
    if (w->window() != block->window()) break;
  }
}

void appendInReadingOrder(QWidget* container, std::vector<QWidget*>& path) {
  for (QWidget* c : childrenInReadingOrder(container)) {
    if (c->property(OwnTabOrder).toBool()) {
      if (onTabPath(c) && !c->focusProxy()) path.push_back(c);
      appendInOwnOrder(c, path);
      continue;
    }
    if (QWidget* proxy = deepestProxy(c); proxy != c) {
      // Tab stops at the control it stands for; one inside it is read with it.
      if (c->isAncestorOf(proxy) && onTabPath(proxy) && isCompound(c)) path.push_back(c);
      else if (!isCompound(c)) appendInReadingOrder(c, path);
      continue;
    }
    if (onTabPath(c)) path.push_back(c);
    if (!isCompound(c)) appendInReadingOrder(c, path);
  }
}

class FocusFrameWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The style draws the focus frame only in a window where the focus was moved by a key, and a
    // learner who opens a window by the mouse and goes on with the keyboard would not see where
    // Enter or Space acts.  Marked as the window shows: a mark set when it is made is gone by its
    // first paint.
    if (event->type() == QEvent::Show && watched->isWidgetType())
      if (auto* w = static_cast<QWidget*>(watched); w->isWindow()) w->setAttribute(Qt::WA_KeyboardFocusChange);
    return false;
  }
};

}  // namespace

void keepTabPath(QWidget* window) {
  if (!window) return;
  for (QToolBar* bar : window->findChildren<QToolBar*>())
    for (QToolButton* button : bar->findChildren<QToolButton*>())
      if (button->focusPolicy() == Qt::NoFocus && button->defaultAction()) button->setFocusPolicy(Qt::TabFocus);
  // Tab goes on from a list or grid: Qt's moves from cell to cell, so a learner without a mouse
  // changed the row with every press and left the list only past its last row.
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) view->setTabKeyNavigation(false);
  static QPointer<ReadOnlyWatcher> watcher;
  if (!watcher) watcher = new ReadOnlyWatcher(qApp);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const std::optional<bool> readOnly = readOnlyEntry(w);
    if (!readOnly || insideSpinBox(w)) continue;
    placeOnTabPath(w, *readOnly);
    w->installEventFilter(watcher);
  }
}

void placeInReadingOrder(QWidget* window) {
  if (!window || window->property(OwnTabOrder).toBool()) return;
  std::vector<QWidget*> path;
  appendInReadingOrder(window, path);
  // Qt takes a control that follows the last one round the window as already in place, so the first
  // control of the window would stay first: the window takes part in the order while it is made.
  const Qt::FocusPolicy policy = window->focusPolicy();
  window->setFocusPolicy(Qt::TabFocus);
  for (size_t n = 1; n < path.size(); ++n) QWidget::setTabOrder(path[n - 1], path[n]);
  window->setFocusPolicy(policy);
}

void keepOwnTabOrder(QWidget* block) {
  if (block) block->setProperty(OwnTabOrder, true);
}

const QWidget* ownTabOrderBlock(const QWidget* control) {
  for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (w->property(OwnTabOrder).toBool()) return w;
  return nullptr;
}

void installFocusFrames() {
  static QPointer<FocusFrameWatcher> watcher;  // goes with the application object that owns it
  if (watcher || !qApp) return;
  watcher = new FocusFrameWatcher(qApp);
  qApp->installEventFilter(watcher);
}

}  // namespace lexo::window
