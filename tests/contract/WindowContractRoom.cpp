#include "WindowContractRoom.h"

#include "TestDesktop.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace lexo::test::contract {

namespace {

QString name(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) return b->text();
  return QString::fromLatin1(w->metaObject()->className());
}

QString text(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The part of a control the window shows: its rectangle clipped by every parent up to the window
// (a scroller's viewport clips what is scrolled away).
QRect shownPart(const QWidget* control, const QWidget* window) {
  QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
  for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
    shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  return shown & window->rect();
}

bool scrolls(const QScrollArea* scroller) {
  return scroller->verticalScrollBar()->maximum() > 0 || scroller->horizontalScrollBar()->maximum() > 0;
}

// Panels the test desktops keep and tell a Wayland client nothing of (weston's desktop shell:
// its panel along the top).
int undisclosedPanel(const QString& desktop) { return desktop == QLatin1String("weston") ? 32 : 0; }

}  // namespace

Faults roomFaultsWithin(QWidget* window, const Room& room) {
  Faults faults;
  auto fault = [&](const QString& what) { faults.push_back({QStringLiteral("room"), what}); };
  const QRect outer = window->geometry().marginsAdded(room.frame);
  if (room.placeKnown) {
    if (!room.freeArea.contains(outer))
      fault(QStringLiteral("with its frame at %1 it is not inside the screen's free area %2").arg(text(outer), text(room.freeArea)));
  } else if (outer.width() > room.freeArea.width() || outer.height() > room.freeArea.height()) {
    fault(QStringLiteral("with its frame %1x%2 it is larger than the screen's free area %3x%4")
              .arg(outer.width()).arg(outer.height()).arg(room.freeArea.width()).arg(room.freeArea.height()));
  }
  auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(window));
  if (!scroller || !scroller->widget() || !scrolls(scroller)) return faults;
  // The size it would have unscrolled: the content at its least, with what lies around the scroller.
  const QSize around = window->size() - scroller->viewport()->size();
  const QSize whole = (around + scroller->widget()->minimumSizeHint()).grownBy(room.frame);
  if (whole.width() <= room.freeArea.width() && whole.height() <= room.freeArea.height())
    fault(QStringLiteral("scrolls though it fits: %1x%2 with its frame, the free area %3x%4")
              .arg(whole.width()).arg(whole.height()).arg(room.freeArea.width()).arg(room.freeArea.height()));
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->window() != window || !button->isVisibleTo(window) || window::buttonRole(button) == window::ButtonRole::None)
      continue;
    const QRect shown = shownPart(button, window);
    if (shown.size() != button->size())
      fault(QStringLiteral("its button \"%1\" is scrolled out of view (%2 of it shown)").arg(name(button), text(shown)));
  }
  return faults;
}

bool roomOf(QWidget* window, Room* room, QString* why) {
  const QString platform = QGuiApplication::platformName();
  const bool x11 = platform == QLatin1String("xcb"), wayland = platform.startsWith(QLatin1String("wayland"));
  if (!x11 && !wayland) return false;
  QWindow* handle = window->windowHandle();
  QScreen* screen = window->screen();
  if (!handle || !screen || !window->isVisible()) {
    *why = QStringLiteral("the window is not shown");
    return true;
  }
  // The window manager draws its frame once it has taken the window, a little after it shows; a
  // window without one (a frameless popup) has none to wait for.
  const bool framed = !window->windowFlags().testFlag(Qt::FramelessWindowHint) && !window->isFullScreen();
  if (framed && !QTest::qWaitFor([&] { return handle->frameMargins().top() > 0; }, 5000)) {
    *why = QStringLiteral("the window system drew no frame around it");
    return true;
  }
  room->frame = handle->frameMargins();
  if (x11) {
    // _NET_WORKAREA, as Qt reads it.
    room->freeArea = screen->availableGeometry();
    room->placeKnown = true;
  } else {
    QRect area = screen->geometry();
    area.setTop(area.top() + undisclosedPanel(testDesktop()));
    room->freeArea = area & screen->availableGeometry();
    room->placeKnown = false;
  }
  return true;
}

Faults roomFaults(QWidget* window) {
  Room room;
  QString why;
  // Offscreen there is no window manager, no frame and no free area, and the screen is 800x600,
  // not the 1366x768 the contract holds windows to: room is judged on the test desktops only.
  if (!roomOf(window, &room, &why)) return {};
  if (!why.isEmpty()) return {{QStringLiteral("room"), why}};
  return roomFaultsWithin(window, room);
}

}  // namespace lexo::test::contract
