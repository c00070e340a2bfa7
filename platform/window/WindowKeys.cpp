#include "WindowKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVariantList>
#include <QWidget>
#include <QWindow>

namespace lexo::window {

namespace {
const char* const TakesEnterProperty = "lexoTakesEnter";
const char* const ButtonRoleProperty = "lexoButtonRole";
// Each declaration: {"key": sequence or empty, "keys": what the list shows, "meaning": ...}.
const char* const DeclaredKeysProperty = "lexoDeclaredKeys";

void addDeclaration(QWidget* window, const QString& sequence, const QString& keys, const QString& meaning) {
  if (!window) return;
  QVariantList declared = window->property(DeclaredKeysProperty).toList();
  declared.append(QVariantMap{{QStringLiteral("key"), sequence}, {QStringLiteral("keys"), keys}, {QStringLiteral("meaning"), meaning}});
  window->setProperty(DeclaredKeysProperty, declared);
}

QKeySequence sequenceOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  return QKeySequence(QKeyCombination(mods, Qt::Key(event.key())));
}

QString plainCaption(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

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

bool isEnter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// A key held down repeats its press.  Where the window system does not mark the repeats, a press
// of Enter or Escape is delivered again marked as the repeat it is when the key is still down (X
// where the server tells repeats apart: presses without a release between them) or when its
// release came at the same moment (X otherwise: a release and a press, of one time stamp, for
// every repeat; no hand lets go and presses again within the same millisecond).  Seen where the
// window system delivers a key, once per press.
// A key is down only in the window its press went to, while that window keeps the keyboard: X
// gives a release to the window that has the keyboard when the key comes up, so the release of an
// Enter or Escape that closed its window reaches no window of the program where the window manager
// has not yet given the keyboard to the one behind, and the next press, there, is a press of its own
// (a held key's repeats that follow into the window behind come paired with their releases).
class HeldKeys : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ApplicationStateChange) {
      // The release of a key held while the program lost the keyboard goes to another program.
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) {
        down_.clear();
        releasedAt_.clear();
      }
      return false;
    }
    if (event->type() == QEvent::FocusOut && watched->isWindowType()) {
      // A window that loses the keyboard never gets the release of a key held in it.
      for (auto it = down_.begin(); it != down_.end();) it = it.value() == watched ? down_.erase(it) : std::next(it);
      return false;
    }
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWindowType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Escape) return false;
    if (event->type() == QEvent::KeyRelease) {
      if (!key->isAutoRepeat()) {
        down_.remove(key->key());
        releasedAt_[key->key()] = key->timestamp();
      }
      return false;
    }
    if (key->isAutoRepeat()) return false;
    auto* window = static_cast<QWindow*>(watched);
    const QPointer<QWindow> downIn = down_.value(key->key());
    const bool repeated = (downIn && downIn == window) ||
                          (releasedAt_.contains(key->key()) && releasedAt_.value(key->key()) == key->timestamp());
    down_.insert(key->key(), window);
    if (!repeated) return false;
    QKeyEvent repeat(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                     key->nativeModifiers(), key->text(), true, key->count());
    repeat.setTimestamp(key->timestamp());
    QCoreApplication::sendEvent(watched, &repeat);
    event->setAccepted(repeat.isAccepted());
    return true;
  }

 private:
  QHash<int, QPointer<QWindow>> down_;  // the window each key went down in
  QHash<int, quint64> releasedAt_;
};

const char* const EnterKeeperName = "lexoEnterKeeper";

// Gives the entry its Enter and ends the key there.  A line edit acts on Enter and then leaves the
// key to its parents, up to the window; by then its action may have put the focus on a button
// ("Next" after the last answer), which the window would press with the same key.  A held Enter
// repeats nothing: the press already did what it does.
class EnterKeeper : public QObject {
 public:
  explicit EnterKeeper(QWidget* entry) : QObject(entry) {
    watchHeldKeys();
    setObjectName(QLatin1String(EnterKeeperName));
    entry->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || watched != parent() || !takesEnter(static_cast<QWidget*>(watched)))
      return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnter(*key)) return false;
    if (!key->isAutoRepeat()) watched->event(event);  // the entry's own handling, once
    event->accept();
    return true;
  }
};
}  // namespace

void setButtonRole(QAbstractButton* button, ButtonRole role) {
  if (!button) return;
  // A button may be both the default and the one Escape presses (a window's only "Close").
  if (role == ButtonRole::Default || role == ButtonRole::None)
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setDefault(role == ButtonRole::Default);
  if (role == ButtonRole::Cancel || role == ButtonRole::Close)
    button->setProperty(ButtonRoleProperty, int(role));
  else if (role == ButtonRole::None)
    button->setProperty(ButtonRoleProperty, QVariant());
}

ButtonRole buttonRole(const QAbstractButton* button) {
  if (!button) return ButtonRole::None;
  const QVariant role = button->property(ButtonRoleProperty);
  if (role.isValid()) return ButtonRole(role.toInt());
  auto* push = qobject_cast<const QPushButton*>(button);
  return push && push->isDefault() ? ButtonRole::Default : ButtonRole::None;
}

void watchHeldKeys() {
  static QPointer<HeldKeys> watching;
  if (watching || !qApp) return;
  watching = new HeldKeys(qApp);
  qApp->installEventFilter(watching);
}

void setTakesEnter(QWidget* entry, bool takes) {
  if (!entry) return;
  entry->setProperty(TakesEnterProperty, takes);
  if (takes && !entry->findChild<QObject*>(QLatin1String(EnterKeeperName), Qt::FindDirectChildrenOnly)) new EnterKeeper(entry);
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
    const QVariant role = b->property(ButtonRoleProperty);
    if (!role.isValid()) continue;
    if (ButtonRole(role.toInt()) == ButtonRole::Cancel) return b;
    if (!close && ButtonRole(role.toInt()) == ButtonRole::Close) close = b;
  }
  return close;
}

void declareKey(QWidget* window, const QKeySequence& key, const QString& meaning) {
  if (key.isEmpty()) return;
  addDeclaration(window, key.toString(QKeySequence::PortableText), key.toString(QKeySequence::PortableText), meaning);
}

void declareKeyGroup(QWidget* window, const QString& keys, const QString& meaning) {
  addDeclaration(window, QString(), keys, meaning);
}

bool keyIsTakenOtherwise(const QWidget* window, const QKeyEvent& event) {
  if (!window) return false;
  const QKeySequence pressed = sequenceOf(event);
  if (pressed.isEmpty()) return false;
  const QString text = pressed.toString(QKeySequence::PortableText);
  for (const QVariant& d : window->property(DeclaredKeysProperty).toList())
    if (d.toMap().value(QStringLiteral("key")).toString() == text) return true;
  for (const QShortcut* s : window->findChildren<QShortcut*>())
    if (s->isEnabled() && s->keys().contains(pressed)) return true;
  for (const QAction* a : window->findChildren<QAction*>())
    if (a->isEnabled() && a->shortcuts().contains(pressed)) return true;
  return false;
}

QStringList keysTaken(const QWidget* window) {
  QStringList lines;
  if (!window) return lines;
  for (const QVariant& d : window->property(DeclaredKeysProperty).toList()) {
    const QVariantMap m = d.toMap();
    lines << m.value(QStringLiteral("keys")).toString() + QStringLiteral(": ") + m.value(QStringLiteral("meaning")).toString();
  }
  const auto shortcut = [&](const QKeySequence& key, const QString& what) {
    if (!key.isEmpty()) lines << key.toString(QKeySequence::PortableText) + QStringLiteral(": shortcut ") + what;
  };
  for (const QShortcut* s : window->findChildren<QShortcut*>())
    for (const QKeySequence& key : s->keys()) shortcut(key, s->objectName());
  for (const QAction* a : window->findChildren<QAction*>())
    for (const QKeySequence& key : a->shortcuts()) shortcut(key, plainCaption(a->text()));
  for (const QWidget* w : window->findChildren<QWidget*>())
    if (takesEnter(w)) lines << QStringLiteral("Enter in %1: its own").arg(w->objectName());
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    const QString name = b->objectName().isEmpty() ? plainCaption(b->text()) : b->objectName();
    if (auto* push = qobject_cast<const QPushButton*>(b); push && push->isDefault())
      lines << QStringLiteral("Enter: presses %1").arg(name);
    if (buttonRole(b) == ButtonRole::Cancel) lines << QStringLiteral("Escape: presses %1").arg(name);
    if (buttonRole(b) == ButtonRole::Close) lines << QStringLiteral("Escape without a cancel: presses %1").arg(name);
  }
  return lines;
}

bool takeWindowKey(QWidget* window, const QKeyEvent& event, bool escapeCloses) {
  if (!window) return false;
  // A key held down presses nothing more: one press, one action (a held Enter does not press the
  // button the first press put the focus on, a held Escape does not close the window behind).
  if (isEnter(event)) {
    if (event.isAutoRepeat()) return true;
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
    if (event.isAutoRepeat()) return true;
    if (QAbstractButton* b = cancelButton(window)) b->click();
    else window->close();
    return true;
  }
  return false;
}

void setTabOrderAfter(QWidget* previous, const QList<QWidget*>& controls) {
  for (QWidget* c : controls) {
    QWidget::setTabOrder(previous, c);
    previous = c;
  }
}

void setTabOrderBefore(QWidget* next, const QList<QWidget*>& controls) {
  QWidget* before = next->previousInFocusChain();
  while (before != next && before->focusPolicy() == Qt::NoFocus) before = before->previousInFocusChain();
  setTabOrderAfter(before, controls);
}

}  // namespace lexo::window
