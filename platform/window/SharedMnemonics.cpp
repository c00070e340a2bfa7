#include "SharedMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QShortcutEvent>

namespace lexo::window {

namespace {

// The key a control's caption binds, empty for none.  A label binds one only with a buddy.
QKeySequence captionMnemonic(const QWidget* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return QKeySequence::mnemonic(button->text());
  if (const auto* label = qobject_cast<const QLabel*>(control))
    return label->buddy() ? QKeySequence::mnemonic(label->text()) : QKeySequence();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return QKeySequence::mnemonic(group->title());
  return {};
}

// Where the focus goes for a control reached by its letter.
QWidget* focusTargetOf(QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->buddy();
  return control;
}

class SharedMnemonicWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut || !watched->isWidgetType()) return false;
    auto* control = static_cast<QWidget*>(watched);
    const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
    if (key.isEmpty() || captionMnemonic(control) != key) return false;  // an explicit shortcut
    QList<QWidget*> sharers;
    for (QWidget* w : control->window()->findChildren<QWidget*>())
      if (w->isVisible() && captionMnemonic(w) == key) sharers << w;
    if (sharers.size() < 2) return false;
    // The focus moves on from the sharer that has it, to the next one that can take it.
    const QWidget* focused = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype n = 0; n < sharers.size(); ++n)
      if (focusTargetOf(sharers[n]) == focused) at = n;
    for (qsizetype step = 1; step <= sharers.size(); ++step) {
      QWidget* target = focusTargetOf(sharers[(at + step) % sharers.size()]);
      if (target && target->isEnabled() && target->isVisible() && target->focusPolicy() != Qt::NoFocus) {
        target->setFocus(Qt::ShortcutFocusReason);
        break;
      }
    }
    return true;
  }
};

}  // namespace

void installSharedMnemonics() {
  static QPointer<SharedMnemonicWatcher> watcher;  // goes with the application object that owns it
  if (watcher || !qApp) return;
  watcher = new SharedMnemonicWatcher(qApp);
  qApp->installEventFilter(watcher);
}

}  // namespace lexo::window
