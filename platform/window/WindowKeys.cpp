#include "WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace lexo::window {

namespace {
const char* const TakesEnterProperty = "lexoTakesEnter";

// The procedure window a widget belongs to: its top-level window, or a window shown inside the
// frame's client area (which is not a top-level window of its own).
bool belongsTo(const QWidget* widget, const QWidget* window) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w == window) return true;
    if (w->isWindow()) return false;
  }
  return false;
}

bool usable(const QAbstractButton* b, const QWidget* window) {
  return b && b->isVisible() && b->isEnabled() && belongsTo(b, window);
}

QString plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

bool isEnter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}
}  // namespace

void setTakesEnter(QWidget* entry, bool takes) {
  if (entry) entry->setProperty(TakesEnterProperty, takes);
}

bool takesEnter(const QWidget* entry) { return entry && entry->property(TakesEnterProperty).toBool(); }

QAbstractButton* defaultButton(const QWidget* window) {
  if (!window) return nullptr;
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->isDefault() && usable(b, window)) return b;
  return nullptr;
}

QAbstractButton* cancelButton(const QWidget* window) {
  if (!window) return nullptr;
  QAbstractButton* close = nullptr;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
    if (!usable(b, window)) continue;
    const QString name = b->objectName();
    const QString text = plain(b->text());
    if (name == QLatin1String("Cancel") || text == QLatin1String("Cancel")) return b;
    if (!close && (name == QLatin1String("Close") || text == QLatin1String("Close"))) close = b;
  }
  return close;
}

bool takeWindowKey(QWidget* window, const QKeyEvent& event, bool escapeCloses) {
  if (!window) return false;
  if (isEnter(event)) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && belongsTo(focus, window)) {
      if (takesEnter(focus)) return false;
      auto* button = qobject_cast<QAbstractButton*>(focus);
      if ((qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) && usable(button, window)) {
        button->click();
        return true;
      }
    }
    if (QAbstractButton* b = defaultButton(window)) {
      b->click();
      return true;
    }
    return false;
  }
  if (event.key() == Qt::Key_Escape && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && escapeCloses) {
    if (QAbstractButton* b = cancelButton(window)) b->click();
    else window->close();
    return true;
  }
  return false;
}

}  // namespace lexo::window
