#include "WindowOwnership.h"

#include "ScreenFit.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <unordered_map>

#ifdef LEXO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace lexo::window {

namespace {

const char* const InFrameProperty = "lexoInFrame";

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

// The held window shown inside the frame that holds widget, when it is one.
QWidget* heldInFrameOf(const QWidget* widget) {
  for (auto& [caller, hold] : held()) {
    if (!hold.caller || hold.caller->isWindow()) continue;
    if (hold.caller == widget || hold.caller->isAncestorOf(widget)) return hold.caller;
  }
  return nullptr;
}

// A press, release or move on the program frame's menu bar: the frame's menus stay usable while
// the frame waits for a window it called (its Exit closes that window first, its window
// arrangement places it with the others), as its close box does.
bool onFrameMenuBar(const QWidget* top, const QEvent* event) {
  if (top != frame()) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonDblClick)
    return false;
  const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
  for (const QMenuBar* bar : top->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
    if (bar->isVisible() && bar->geometry().contains(at)) return true;
  return false;
}

bool anyHeldInFrame() {
  for (auto& [caller, hold] : held())
    if (hold.caller && !hold.caller->isWindow()) return true;
  return false;
}

// Holds back what the window system delivers to a held window, as the toolkit's own window
// modality does: at the native window, before any control of it sees the event.  A held window
// inside the frame has no native window of its own: its controls' input is held instead.
class Holder : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (held().empty()) return false;
    const QEvent::Type type = event->type();
    if (!isInput(type) && type != QEvent::Close) return false;
    QWidget* top = nullptr;
    if (watched->isWindowType()) top = heldWindowOf(static_cast<QWindow*>(watched));
    else if (watched->isWidgetType() && isInput(type) && anyHeldInFrame())
      top = heldInFrameOf(static_cast<QWidget*>(watched));
    if (!top || !holderOf(top)) return false;
    // The program's frame closes what it called first (its close request), so its close box is
    // never held: every way out of the program stays open.
    if (type == QEvent::Close && top == frame()) return false;
    if (watched->isWindowType() && onFrameMenuBar(top, event)) return false;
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

namespace {
// The in-frame window's menus go into the frame's bar; an item whose text the frame's menu of the
// same title already has stays out, as the frame's own item does the same there.
void shareMenuBar(QMainWindow* frame, QMainWindow* window) {
  QMenuBar* own = window->menuWidget() ? window->menuBar() : nullptr;
  if (!own) return;
  for (QAction* menuAction : own->actions()) {
    QMenu* menu = menuAction->menu();
    if (!menu) continue;
    QMenu* shared = nullptr;
    for (QAction* a : frame->menuBar()->actions())
      if (a->menu() && a->text() == menuAction->text()) shared = a->menu();
    if (!shared) {
      frame->menuBar()->addAction(menuAction);
      continue;
    }
    for (QAction* item : menu->actions()) {
      const auto same = [item](QAction* a) { return !item->isSeparator() && a->text() == item->text(); };
      const QList<QAction*> have = shared->actions();
      if (std::none_of(have.begin(), have.end(), same)) shared->addAction(item);
    }
  }
  own->hide();
}
}  // namespace

bool showInFrame(QWidget* window) {
  auto* main = qobject_cast<QMainWindow*>(frame().data());
  QWidget* client = main ? main->centralWidget() : nullptr;
  // The frame's client area scrolls (ScreenFit.h): the hub goes into the scrolled client, not
  // onto the scroll area itself, where it would cover the area unseen by the accessibility tree
  // (a scroll area lists only its viewport and scroll bars).
  if (auto* scroller = qobject_cast<QScrollArea*>(client); scroller && scroller->widget()) client = scroller->widget();
  if (!client || !window || window == main) return false;
  auto* grid = qobject_cast<QGridLayout*>(client->layout());
  if (!grid && client->layout()) return false;
  if (!grid) {
    grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
  }
  window->setWindowState(Qt::WindowNoState);
  window->setParent(client, Qt::Widget);
  // Whatever it needs scrolls inside the client area instead of stretching the frame.
  screenfit::fitToScreen(window, main->screen());
  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // Its own colours and background, as a window of its own has them, not the frame's wallpaper
  // (a child takes its parent's palette for every role it does not set itself).
  QPalette own = QApplication::palette(window);
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      if (role == QPalette::NoRole) continue;
      const auto g = QPalette::ColorGroup(group);
      const auto r = QPalette::ColorRole(role);
      own.setBrush(g, r, own.brush(g, r));
    }
  window->setPalette(own);
  window->setAutoFillBackground(true);
  window->setProperty(InFrameProperty, true);
  if (auto* own = qobject_cast<QMainWindow*>(window)) shareMenuBar(main, own);
  grid->addWidget(window, 0, 0);
  return true;
}

bool isInFrame(const QWidget* window) { return window && window->property(InFrameProperty).toBool(); }

namespace {
// Hands the started windows of a starter that hides or goes over to the frame.
class StarterWatch : public QObject {
 public:
  StarterWatch(QWidget* starter, QWidget* started) : QObject(started), starter_(starter), started_(started) {
    starter->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == starter_ && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) handOver();
    return false;
  }
  void handOver() {
    if (starter_) starter_->removeEventFilter(this);
    starter_ = nullptr;
    if (QWindow* handle = started_ ? started_->windowHandle() : nullptr) {
      QWidget* f = frame();
      handle->setTransientParent(f && f != started_ ? f->windowHandle() : nullptr);
      showOwner(started_);
    }
    deleteLater();
  }

 private:
  QPointer<QWidget> starter_;
  QPointer<QWidget> started_;
};
}  // namespace

void ownByStarter(QWidget* window, QWidget* starter) {
  QWidget* f = frame();
  if (starter) starter = starter->window();
  if (!window || !starter || starter == f || starter == window || !starter->isVisible() || !window->isWindow() ||
      window->parentWidget()) {
    ownByFrame(window);
    return;
  }
  window->winId();
  starter->winId();
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(starter->windowHandle());
  new StarterWatch(starter, window);
}

void showOwner(QWidget* window) {
  QWindow* handle = window && window->isWindow() ? window->windowHandle() : nullptr;
  if (!handle || !handle->isVisible()) return;
#ifdef LEXO_HAVE_XCB
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const auto self = xcb_window_t(handle->winId());
  if (QWindow* owner = handle->transientParent()) {
    const auto ownerId = xcb_window_t(owner->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, self, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &ownerId);
  } else {
    xcb_delete_property(connection, self, XCB_ATOM_WM_TRANSIENT_FOR);
  }
  xcb_flush(connection);
#endif
}

void holdCaller(QWidget* caller, QWidget* called) {
  if (!caller || !called) return;
  ensureHolder();
  held()[caller] = Hold{caller, called};
}

void releaseCaller(QWidget* caller) { held().erase(caller); }

bool isHeld(const QWidget* window) { return holderOf(window) != nullptr; }

}  // namespace lexo::window
