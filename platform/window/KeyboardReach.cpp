#include "KeyboardReach.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <optional>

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
  static QPointer<ReadOnlyWatcher> watcher;
  if (!watcher) watcher = new ReadOnlyWatcher(qApp);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const std::optional<bool> readOnly = readOnlyEntry(w);
    if (!readOnly || insideSpinBox(w)) continue;
    placeOnTabPath(w, *readOnly);
    w->installEventFilter(watcher);
  }
}

void installFocusFrames() {
  static QPointer<FocusFrameWatcher> watcher;  // goes with the application object that owns it
  if (watcher || !qApp) return;
  watcher = new FocusFrameWatcher(qApp);
  qApp->installEventFilter(watcher);
}

}  // namespace lexo::window
