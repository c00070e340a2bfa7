#include "WindowOwnership.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <unordered_map>

namespace lexo::window {

namespace {

QPointer<QWidget>& frame() {
  static QPointer<QWidget> f;
  return f;
}

// Held windows and the window each waits for.  Both are watched: a window destroyed without
// its release never holds another window born at its address.
struct Hold {
  QPointer<QWidget> caller;
  QPointer<QWidget> called;
};
std::unordered_map<const QWidget*, Hold>& held() {
  static std::unordered_map<const QWidget*, Hold> h;
  return h;
}

// The window w waits for, when it is held.
QWidget* holderOf(const QWidget* w) {
  auto it = held().find(w);
  if (it == held().end()) return nullptr;
  if (!it->second.caller || !it->second.called) {
    held().erase(it);
    return nullptr;
  }
  // A called window that has closed (its loop not yet ended) or is hidden holds nothing.
  return it->second.called->isVisible() ? it->second.called.data() : nullptr;
}

// The window the learner must finish first: the innermost one called from w.
QWidget* innermostFor(const QWidget* w) {
  QWidget* called = nullptr;
  for (QWidget* next = holderOf(w); next; next = holderOf(next)) called = next;
  return called;
}

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// The held window of a native window, when it is one.
QWidget* heldWindowOf(const QWindow* window) {
  for (auto& [caller, hold] : held())
    if (hold.caller && hold.caller->windowHandle() == window) return hold.caller;
  return nullptr;
}

// Holds back what the window system delivers to a held window, as the toolkit's own window
// modality does: at the native window, before any control of it sees the event.
class Holder : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (held().empty() || !watched->isWindowType()) return false;
    const QEvent::Type type = event->type();
    if (!isInput(type) && type != QEvent::Close) return false;
    QWidget* top = heldWindowOf(static_cast<QWindow*>(watched));
    if (!top || !holderOf(top)) return false;
    if (type == QEvent::Close && top->property(CloseNotHeldProperty).toBool()) return false;
    if (type == QEvent::MouseButtonPress || type == QEvent::Close) {
      if (QWidget* called = innermostFor(top)) {
        called->raise();
        called->activateWindow();
      }
    }
    event->ignore();
    return true;
  }
};

void ensureHolder() {
  static QPointer<Holder> holder;  // goes with the application object that owns it
  if (holder || !qApp) return;
  holder = new Holder;
  holder->setParent(qApp);
  qApp->installEventFilter(holder);
}

}  // namespace

void setProgramFrame(QWidget* f) { frame() = f; }
QWidget* programFrame() { return frame(); }

void ownByFrame(QWidget* window) {
  QWidget* f = frame();
  if (!window || !f || window == f || !window->isWindow() || window->parentWidget()) return;
  window->winId();  // the native window, so that it can be given its owner before it shows
  f->winId();
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(f->windowHandle());
}

void holdCaller(QWidget* caller, QWidget* called) {
  if (!caller || !called) return;
  ensureHolder();
  held()[caller] = Hold{caller, called};
}

void releaseCaller(QWidget* caller) { held().erase(caller); }

bool isHeld(const QWidget* window) { return holderOf(window) != nullptr; }

}  // namespace lexo::window
