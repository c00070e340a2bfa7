#include "WindowContractRoom.h"

#include "TestDesktop.h"
#include "WindowDriving.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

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

// A shown control's place and size in its window's terms, kept with a guard so a control freed by
// a choice (and an address used again) is never taken for one that moved.
struct Place {
  QPointer<QWidget> control;
  QRect rect;
};
using Inside = std::function<bool(const QWidget*)>;

// Where a control stands in its window, as laid out: content inside a scroller counts from the
// viewport's corner, so a scroll (the offscreen screen is small, and a choice may bring the focus
// into view) is not taken for a move.
QRect placeIn(const QWidget* w, const QWidget* window) {
  QPoint at;
  for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
    const QWidget* parent = p->parentWidget();
    const auto* scroller = parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    if (!scroller || scroller->viewport() != parent) at += p->pos();
  }
  return QRect(at, w->size());
}

// Every shown control of the window but those of the changed area, in the order of the tree (a
// container before what it holds).  The parts of a scroller (its viewport, its bars) move as it
// scrolls and are left out.
std::vector<Place> placesOutside(QWidget* window, const Inside& changed) {
  std::vector<Place> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window) || changed(w)) continue;
    if (w->inherits("QScrollBar") || (w->parentWidget() && w->parentWidget()->inherits("QAbstractScrollArea"))) continue;
    out.push_back({w, placeIn(w, window)});
  }
  return out;
}

// What moved since before among the controls shown then and now (a control the change showed or
// hid is not counted), as one line: the controls a learner sees move (those holding no other shown
// control, at most three), else the container that moved, and how many more.
QString movedSince(QWidget* window, const std::vector<Place>& before) {
  QStringList leaves, containers;
  for (const Place& p : before) {
    if (!p.control || !p.control->isVisibleTo(window)) continue;
    const QRect now = placeIn(p.control, window);
    if (now == p.rect) continue;
    const bool holds = std::ranges::any_of(p.control->children(), [](const QObject* c) {
      return c->isWidgetType() && !static_cast<const QWidget*>(c)->isWindow() && static_cast<const QWidget*>(c)->isVisible();
    });
    (holds ? containers : leaves) << QStringLiteral("%1 from %2 to %3").arg(name(p.control), text(p.rect), text(now));
  }
  const QStringList& told = leaves.isEmpty() ? containers : leaves;
  if (told.isEmpty()) return QString();
  const int shown = leaves.isEmpty() ? 1 : int(std::min<qsizetype>(3, leaves.size()));
  QString line = told.mid(0, shown).join(QStringLiteral(", "));
  if (const qsizetype more = leaves.size() + containers.size() - shown; more > 0) line += QStringLiteral(" (and %1 more)").arg(more);
  return line;
}

}  // namespace

// Turning a tab page moves nothing outside the tab widget (the page is shown, the window is not
// laid out anew); the page first shown is turned to again after.
Faults stillFaults(QWidget* window) {
  Faults faults;
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (tabs->window() != window || !tabs->isVisibleTo(window) || tabs->count() < 2) continue;
    const int first = tabs->currentIndex();
    const Inside inTabs = [tabs](const QWidget* w) { return w == tabs || tabs->isAncestorOf(w); };
    const auto before = placesOutside(window, inTabs);
    for (int i = 0; i < tabs->count(); ++i) {
      if (i == first || !tabs->isTabEnabled(i)) continue;
      tabs->setCurrentIndex(i);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      const QString moved = movedSince(window, before);
      if (!moved.isEmpty())
        faults.push_back({QStringLiteral("room"), QStringLiteral("turning to page \"%1\" of %2 moves %3")
                                                      .arg(tabs->tabText(i), name(tabs), moved)});
    }
    tabs->setCurrentIndex(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  return faults;
}

namespace {

// One choice the learner can make that changes only what it concerns: the control chosen, the
// area that may change with it, the choices it offers besides the one shown and how to make each.
class Chooser {
 public:
  Chooser(QWidget* window, Faults& faults) : window_(window), faults_(faults) {}

  // Each other option of a radio group (the buttons of one QButtonGroup, or the auto-exclusive
  // radios of one parent), the checked one clicked again after.  A group with none checked is left
  // alone: choosing would be the learner's first choice, which nothing undoes.
  void radios(const std::vector<QRadioButton*>& group) {
    QRadioButton* first = nullptr;
    for (QRadioButton* r : group)
      if (r->isChecked()) first = r;
    if (!first) return;
    const std::set<const QWidget*> area(group.begin(), group.end());
    const Inside inGroup = [&area](const QWidget* w) { return area.contains(w); };
    for (QPointer<QRadioButton> r : group) {
      if (!r || r == first || !r->isEnabled() || !r->isVisibleTo(window_)) continue;
      const auto before = placesOutside(window_, inGroup);
      r->click();
      settle(QStringLiteral("choosing \"%1\"").arg(r->text()), before);
      if (!window_ || !first) return;
    }
    // (a group that is not exclusive may have left it checked: a click would take it off)
    if (!first->isChecked()) first->click();
    test::runQueuedEvents();
  }

  // Each other entry of a list that chooses (not an entry: one the learner types into is no
  // choice), stepped to by the keys as a learner does, the first entry chosen again after.
  void combo(QComboBox* box) {
    const int first = box->currentIndex();
    if (box->isEditable() || first < 0 || box->count() < 2) return;
    QPointer<QComboBox> guard(box);
    const Inside inBox = [box](const QWidget* w) { return w == box || box->isAncestorOf(w); };
    // Home goes to the first entry (none moves where it stands there), then Down to each next.
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Down}) {
      while (guard && window_) {
        const int was = box->currentIndex();
        const auto before = placesOutside(window_, inBox);
        QTest::keyClick(box, key);
        if (!guard || box->currentIndex() == was) break;
        if (box->currentIndex() != first)
          settle(QStringLiteral("choosing \"%1\" in %2").arg(box->currentText(), name(box)), before);
        if (key == Qt::Key_Home) break;
      }
    }
    if (!guard || !window_) return;
    QTest::keyClick(box, Qt::Key_Home);
    for (int steps = box->count(); guard && box->currentIndex() != first && steps > 0; --steps) QTest::keyClick(box, Qt::Key_Down);
    test::runQueuedEvents();
  }

  // The next row of a list (the one above where it stands on the last), by the key as a learner
  // moves, and back.  A list with no row chosen is left alone, as a radio group with none.
  void rows(QAbstractItemView* view) {
    const QModelIndex first = view->currentIndex();
    if (!first.isValid() || !view->model() || view->model()->rowCount(first.parent()) < 2) return;
    const bool last = first.row() == view->model()->rowCount(first.parent()) - 1;
    QPointer<QAbstractItemView> guard(view);
    const Inside inView = [view](const QWidget* w) { return w == view || view->isAncestorOf(w); };
    const auto before = placesOutside(window_, inView);
    QTest::keyClick(view, last ? Qt::Key_Up : Qt::Key_Down);
    if (!guard || view->currentIndex() == first) return;
    settle(QStringLiteral("moving %1 to row %2").arg(name(view)).arg(view->currentIndex().row() + 1), before);
    if (guard && window_) QTest::keyClick(view, last ? Qt::Key_Down : Qt::Key_Up);
    test::runQueuedEvents();
  }

 private:
  // Lets the window answer the choice (what it queued runs, a popup it opened is answered by the
  // walk) and notes what moved.
  void settle(const QString& choice, const std::vector<Place>& before) {
    test::runQueuedEvents();
    if (!window_ || !window_->isVisible()) return;
    const QString moved = movedSince(window_, before);
    if (!moved.isEmpty()) faults_.push_back({QStringLiteral("room"), QStringLiteral("%1 moves %2").arg(choice, moved)});
  }

  QPointer<QWidget> window_;
  Faults& faults_;
};

// Every choice shown in the window now, within `within` (the window, or a tab page turned to).
void chooseEach(QWidget* window, QWidget* within, Chooser& chooser) {
  auto shown = [&](const QWidget* w) { return w->window() == window && w->isVisibleTo(window) && w->isEnabled(); };
  std::vector<std::vector<QRadioButton*>> groups;
  std::map<const QObject*, size_t> groupOf;
  for (QRadioButton* r : within->findChildren<QRadioButton*>()) {
    if (!shown(r)) continue;
    const QObject* key = r->group() ? static_cast<const QObject*>(r->group())
                         : r->autoExclusive() ? static_cast<const QObject*>(r->parentWidget()) : r;
    auto [it, added] = groupOf.emplace(key, groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(r);
  }
  for (const auto& group : groups)
    if (group.size() > 1) chooser.radios(group);
  // The rich-text control's lists format the text: they edit it, they choose no mode.
  auto formatsText = [](const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
      if (qobject_cast<const RichTextControl*>(p)) return true;
    return false;
  };
  for (QPointer<QComboBox> box : within->findChildren<QComboBox*>())
    if (box && shown(box) && !formatsText(box)) chooser.combo(box);
  // A table's header is moved with its table.
  for (QPointer<QAbstractItemView> view : within->findChildren<QAbstractItemView*>())
    if (view && shown(view) && !qobject_cast<QHeaderView*>(view)) chooser.rows(view);
}

}  // namespace

// Choosing each other option of every radio group and list of choices, and another row of every
// list, moves no shown control outside what was chosen: on the page shown and on each page of the
// window's tab widgets, turned to and back.  What was chosen before is chosen again after.
Faults choiceFaults(QWidget* window) {
  Faults faults;
  QPointer<QWidget> guard(window);
  Chooser chooser(window, faults);
  chooseEach(window, window, chooser);
  for (QPointer<QTabWidget> tabs : window->findChildren<QTabWidget*>()) {
    if (!guard || !tabs || tabs->window() != window || !tabs->isVisibleTo(window) || tabs->count() < 2) continue;
    const int first = tabs->currentIndex();
    for (int i = 0; i < tabs->count() && guard && tabs; ++i) {
      if (i == first || !tabs->isTabEnabled(i)) continue;
      tabs->setCurrentIndex(i);
      test::runQueuedEvents();
      if (guard && tabs && tabs->currentWidget()) chooseEach(window, tabs->currentWidget(), chooser);
    }
    if (guard && tabs) tabs->setCurrentIndex(first);
    test::runQueuedEvents();
  }
  return faults;
}

Faults roomFaults(QWidget* window) {
  Faults faults = stillFaults(window);
  Room room;
  QString why;
  // Offscreen there is no window manager, no frame and no free area, and the screen is 800x600,
  // not the 1366x768 the contract holds windows to: room is judged on the test desktops only.
  if (!roomOf(window, &room, &why)) {
    for (Fault& f : choiceFaults(window)) faults.push_back(std::move(f));
    return faults;
  }
  if (!why.isEmpty()) {
    faults.push_back({QStringLiteral("room"), why});
    return faults;
  }
  for (Fault& f : roomFaultsWithin(window, room)) faults.push_back(std::move(f));
  return faults;
}

}  // namespace lexo::test::contract
