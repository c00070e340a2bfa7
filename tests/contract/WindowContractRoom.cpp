#include "WindowContractRoom.h"

#include "TestDesktop.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QCoreApplication>
#include <map>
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

// Panels the desktops keep and tell a Wayland client nothing of: weston's desktop shell has its
// panel along the top; headless mutter draws none, but a learner's mutter keeps its top bar, so a
// window judged there is judged for the room it has on a learner's screen.
int undisclosedPanel(const QString& desktop) {
  return desktop == QLatin1String("weston") || desktop == QLatin1String("mutter") ? 32 : 0;
}

}  // namespace

Faults roomFaultsWithin(QWidget* window, const Room& room) {
  Faults faults;
  auto fault = [&](const QString& what) { faults.push_back({QStringLiteral("room"), what}); };
  const QRect outer = window->geometry().marginsAdded(room.frame);
  if (room.placeKnown) {
    if (!room.freeArea.contains(outer))
      fault(QStringLiteral("with its frame at %1 it is not inside the screen's free area %2").arg(text(outer), text(room.freeArea)));
  } else if (!room.sizedByDesktop && (outer.width() > room.freeArea.width() || outer.height() > room.freeArea.height())) {
    fault(QStringLiteral("with its frame %1x%2 it is larger than the screen's free area %3x%4")
              .arg(outer.width()).arg(outer.height()).arg(room.freeArea.width()).arg(room.freeArea.height()));
  }
  auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(window));
  if (!scroller || !scroller->widget() || !scrolls(scroller)) return faults;
  // The size it would have unscrolled: the content at its least, with what lies around the scroller.
  const QSize around = window->size() - scroller->viewport()->size();
  const QSize whole = (around + scroller->widget()->minimumSizeHint()).grownBy(room.frame);
  const bool widthFits = whole.width() <= room.freeArea.width(), heightFits = whole.height() <= room.freeArea.height();
  if (widthFits && heightFits)
    fault(QStringLiteral("scrolls though it fits: %1x%2 with its frame, the free area %3x%4 (shown %5x%6)")
              .arg(whole.width()).arg(whole.height()).arg(room.freeArea.width()).arg(room.freeArea.height())
              .arg(window->width()).arg(window->height()));
  else if (widthFits && scroller->horizontalScrollBar()->maximum() > 0)
    // Too tall, and the up-and-down bar took the width its content needs.
    fault(QStringLiteral("scrolls sideways though its width fits: %1 with its frame, the free area %2 (shown %3)")
              .arg(whole.width()).arg(room.freeArea.width()).arg(window->width()));
  else if (heightFits && scroller->verticalScrollBar()->maximum() > 0)
    fault(QStringLiteral("scrolls up and down though its height fits: %1 with its frame, the free area %2 (shown %3)")
              .arg(whole.height()).arg(room.freeArea.height()).arg(window->height()));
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
  // window without one (a frameless popup, a window that asks for no title bar) has none to wait for.
  const Qt::WindowFlags flags = window->windowFlags();
  const bool untitled = flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowTitleHint);
  const bool framed = !flags.testFlag(Qt::FramelessWindowHint) && !untitled && !window->isFullScreen();
  if (framed && !QTest::qWaitFor([&] { return handle->frameMargins().top() > 0; }, 5000)) {
    *why = QStringLiteral("the window system drew no frame around it");
    return true;
  }
  room->frame = handle->frameMargins();
  if (x11) {
    // _NET_WORKAREA, as Qt reads it.
    room->freeArea = screen->availableGeometry();
    // A maximised window is laid over the free area by the window manager, which tells a frameless
    // one (the selection screen) nothing of the move: Qt keeps the place it asked for, a frame's
    // width in, while the screen shows the window at the corner.  Its size is what counts.
    room->placeKnown = !window->isMaximized();
  } else {
    QRect area = screen->geometry();
    area.setTop(area.top() + undisclosedPanel(testDesktop()));
    room->freeArea = area & screen->availableGeometry();
    room->placeKnown = false;
    room->sizedByDesktop = window->isMaximized() || window->isFullScreen();
  }
  return true;
}

namespace {
// Where each shown control outside the tab widget lies, in the window's terms.
std::map<QWidget*, QRect> placesOutside(QWidget* window, const QTabWidget* tabs) {
  std::map<QWidget*, QRect> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window) || w == tabs || tabs->isAncestorOf(w)) continue;
    if (w->inherits("QScrollBar") || (w->parentWidget() && w->parentWidget()->inherits("QAbstractScrollArea"))) continue;
    out[w] = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
  }
  return out;
}
}  // namespace

// Turning a tab page moves nothing outside the tab widget (the page is shown, the window is not
// laid out anew); the page first shown is turned to again after.
Faults stillFaults(QWidget* window) {
  Faults faults;
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (tabs->window() != window || !tabs->isVisibleTo(window) || tabs->count() < 2) continue;
    const int first = tabs->currentIndex();
    const auto before = placesOutside(window, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
      if (i == first || !tabs->isTabEnabled(i)) continue;
      tabs->setCurrentIndex(i);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      for (const auto& [w, place] : placesOutside(window, tabs)) {
        auto it = before.find(w);
        if (it != before.end() && it->second != place)
          faults.push_back({QStringLiteral("room"), QStringLiteral("turning to page \"%1\" of %2 moves %3 from %4 to %5")
                                                        .arg(tabs->tabText(i), name(tabs), name(w), text(it->second), text(place))});
      }
    }
    tabs->setCurrentIndex(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  return faults;
}

Faults roomFaults(QWidget* window) {
  Faults faults = stillFaults(window);
  Room room;
  QString why;
  // Offscreen there is no window manager, no frame and no free area, and the screen is 800x600,
  // not the 1366x768 the contract holds windows to: room is judged on the test desktops only.
  if (!roomOf(window, &room, &why)) return faults;
  if (!why.isEmpty()) {
    faults.push_back({QStringLiteral("room"), why});
    return faults;
  }
  for (Fault& f : roomFaultsWithin(window, room)) faults.push_back(std::move(f));
  return faults;
}

}  // namespace lexo::test::contract
