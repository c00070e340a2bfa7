#include "ScreenFit.h"

#include "WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QBoxLayout>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace lexo::screenfit {

namespace {
const char* const ScrollerName = "lexoContentScroller";

qint64 clampTo(qint64 value, qint64 low, qint64 high) { return std::max(low, std::min(value, high)); }

QScrollArea* newScroller(QWidget* parent) {
  auto* scroller = new QScrollArea(parent);
  scroller->setObjectName(QLatin1String(ScrollerName));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  // Only a wrapper: a click on a control that takes no focus must not move the focus to it (a
  // half-typed entry would count as left), and Tab never stops on it.
  scroller->setFocusPolicy(Qt::NoFocus);
  // The window's own background (a wallpaper, the palette) shows through.
  scroller->setAutoFillBackground(false);
  scroller->viewport()->setAutoFillBackground(false);
  return scroller;
}

bool holds(const QLayout* layout, const QWidget* widget) {
  if (!layout) return false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget || holds(item->layout(), widget)) return true;
  }
  return false;
}

// A row of the window's own buttons (OK, Cancel, Close): a row layout that holds buttons and
// nothing else but room between them.
bool isButtonRow(QLayoutItem* item) {
  auto* row = item ? qobject_cast<QBoxLayout*>(item->layout()) : nullptr;
  if (!row || (row->direction() != QBoxLayout::LeftToRight && row->direction() != QBoxLayout::RightToLeft)) return false;
  int buttons = 0;
  for (int i = 0; i < row->count(); ++i) {
    QLayoutItem* part = row->itemAt(i);
    if (part->spacerItem()) continue;
    if (!qobject_cast<QPushButton*>(part->widget())) return false;
    ++buttons;
  }
  return buttons > 0;
}

// A row that holds one of the window's own closing buttons (one declared default, cancel or
// close), beside whatever else the window puts at its foot (a list, a check box).
bool holdsClosingButton(const QLayout* layout) {
  for (int i = 0; layout && i < layout->count(); ++i) {
    QLayoutItem* part = layout->itemAt(i);
    if (auto* button = qobject_cast<QAbstractButton*>(part->widget());
        button && window::buttonRole(button) != window::ButtonRole::None)
      return true;
    if (holdsClosingButton(part->layout())) return true;
  }
  return false;
}

bool isClosingRow(QLayoutItem* item) {
  if (isButtonRow(item)) return true;
  auto* row = item ? qobject_cast<QBoxLayout*>(item->layout()) : nullptr;
  return row && (row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft) &&
         holdsClosingButton(row);
}

// Moves a plain window's layout and every child it holds into a scroll area.  The window's
// closing row (its last row, of buttons or holding a closing button) stays below it, always in
// view: a window too tall for the screen scrolls its content, never the way out of it.
void wrapLayout(QWidget* window) {
  QLayout* layout = window->layout();
  QLayoutItem* buttonRow = nullptr;
  if (auto* column = qobject_cast<QBoxLayout*>(layout);
      column && column->direction() == QBoxLayout::TopToBottom && column->count() > 1 &&
      isClosingRow(column->itemAt(column->count() - 1)))
    buttonRow = column->takeAt(column->count() - 1);
  QLayout* rowLayout = buttonRow ? buttonRow->layout() : nullptr;
  if (rowLayout) rowLayout->setParent(nullptr);
  // A control moved to another parent loses the focus: the one the window gave it to gets it back.
  const QPointer<QWidget> focused = window->focusWidget();
  // The content is made inside the scroll area's viewport at once: the window's children move
  // there once, inheriting the window's font and palette as they did, instead of through a
  // parentless widget that would make every control take its font and palette anew twice.
  auto* scroller = newScroller(window);
  auto* content = new QWidget(scroller->viewport());
  content->setObjectName(window->objectName() + QStringLiteral("Content"));
  // Children outside the layout (overlays placed by hand) move too, so they stay above it.
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == scroller || child->isWindow() || holds(layout, child) || holds(rowLayout, child)) continue;
    const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    const QRect geometry = child->geometry();
    child->setParent(content);
    child->setGeometry(geometry);
    child->setVisible(!hidden);
  }
  if (layout) content->setLayout(layout);  // takes it from the window with its widgets
  scroller->setWidget(content);
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  // The scrolled content takes the room the window has; the closing row only what it needs (a
  // list in it would otherwise grow and squeeze the content).
  outer->addWidget(scroller, 1);
  if (rowLayout) {
    // Laid out with the margins the content has at its sides.
    const QMargins m = layout->contentsMargins();
    auto* holder = new QHBoxLayout;
    holder->setContentsMargins(m.left(), 0, m.right(), m.bottom());
    holder->addLayout(rowLayout);
    outer->addLayout(holder);
    layout->setContentsMargins(m.left(), m.top(), m.right(), 0);
  }
  if (focused) focused->setFocus();
}

void wrapCentral(QMainWindow* window) {
  QWidget* central = window->takeCentralWidget();
  if (!central) return;
  auto* scroller = newScroller(window);
  scroller->setWidget(central);
  window->setCentralWidget(scroller);
}
}  // namespace

bool positionsHonoured() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QMargins frameAllowanceFor(bool compositorPlaces, const QRect& screenGeometry, const QRect& available,
                           const QMargins& seenFrame) {
  // A title bar with its borders, whether the window manager or the toolkit draws it.
  QMargins frame = seenFrame.isNull() ? QMargins(4, 32, 4, 8) : seenFrame;
  // Where the compositor keeps a panel it does not tell of (the platform reports the whole screen
  // as available), it places windows beside it: the window must fit without that room.
  constexpr int PanelAllowance = 48;
  if (compositorPlaces && available == screenGeometry) frame.setTop(frame.top() + PanelAllowance);
  return frame;
}

namespace {
// The frame a window of the program last showed: the window manager draws the same one for the
// whole session, so a window opened while none shows (one opened after the last closed) is
// sized for it rather than for a guessed title bar, which would cost it the room it needs.
QMargins& rememberedFrame() {
  static QMargins frame;
  return frame;
}

QMargins frameOf(const QWidget* w) {
  if (!w->isVisible() || w->isMaximized() || w->isFullScreen() || w->windowFlags().testFlag(Qt::FramelessWindowHint))
    return QMargins();
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
  // Only a frame with a title bar counts: a window not yet decorated shows none.
  if (m.top() <= 0 || m.left() < 0 || m.right() < 0 || m.bottom() < 0) return QMargins();
  return m;
}

// The widest frame around the program's shown windows (the window manager's decoration, or the
// title bar the toolkit draws); while none shows one, the one last seen, or null.
QMargins seenFrame() {
  QMargins widest;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    const QMargins m = frameOf(w);
    widest = QMargins(std::max(widest.left(), m.left()), std::max(widest.top(), m.top()),
                      std::max(widest.right(), m.right()), std::max(widest.bottom(), m.bottom()));
  }
  if (widest.isNull()) return rememberedFrame();
  rememberedFrame() = widest;
  return widest;
}
}  // namespace

void noteFrame(const QWidget* window) {
  if (!window) return;
  if (const QMargins m = frameOf(window); !m.isNull()) rememberedFrame() = m;
}

QMargins frameAllowance(const QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return frameAllowanceFor(!positionsHonoured(), QRect(), QRect(), seenFrame());
  return frameAllowanceFor(!positionsHonoured(), screen->geometry(), screen->availableGeometry(), seenFrame());
}

QPoint centredIn(const QRect& area, QSize size, const QMargins& frame) {
  const QSize outer = size.grownBy(frame);
  const QPoint corner(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
  const QPoint client = corner + QPoint(frame.left(), frame.top());
  return placeWithin(client.x(), client.y(), size.width(), size.height(), size, QSize(1, 1), area, frame).topLeft();
}

QRect firstPlace(QSize size, QSize minimum, const QRect& over, const QRect& area, const QMargins& frame) {
  const QRect around = over.isEmpty() || !area.intersects(over) ? area : over;
  const QSize outer = size.grownBy(frame);
  const QPoint client(around.left() + (around.width() - outer.width()) / 2 + frame.left(),
                      around.top() + (around.height() - outer.height()) / 2 + frame.top());
  return placeWithin(client.x(), client.y(), size.width(), size.height(), size, minimum, area, frame);
}

void placeAt(QWidget* window, QPoint topLeft) {
  if (!window || !positionsHonoured()) return;
  // setGeometry places the client area, shown or not; move() on a window not shown yet would
  // place its frame there, which puts the client area a title bar lower than was meant.
  window->setGeometry(QRect(topLeft, window->size()));
}

namespace {
const char* const PlacementProperty = "lexoPlacement";
}  // namespace

void declarePlacement(QWidget* window, Placement placement) {
  if (window) window->setProperty(PlacementProperty, int(placement));
}

Placement placementOf(const QWidget* window) {
  const QVariant placement = window ? window->property(PlacementProperty) : QVariant();
  return placement.isValid() ? Placement(placement.toInt()) : Placement::KeptPlace;
}

void stepAsideFromOpenWindows(QWidget* window) {
  if (!window || placementOf(window) != Placement::KeptApart || window->isMaximized() || window->isFullScreen() || !positionsHonoured()) return;
  // About a title bar's height: the one below stays readable and can be grabbed.
  constexpr int Step = 32;
  const QSize size = window->size();
  // Client corners on both sides: places are given as client corners (placeAt), so a
  // shown window and one not shown yet compare alike whatever frame the window manager draws.
  auto clashes = [&](QPoint at) {
    const QPoint centre = at + QPoint(size.width() / 2, size.height() / 2);
    for (QWidget* other : QApplication::topLevelWidgets()) {
      if (other == window || !other->isVisible() || placementOf(other) != Placement::KeptApart) continue;
      const QPoint corner = other->geometry().topLeft();
      const QPoint otherCentre = corner + QPoint(other->width() / 2, other->height() / 2);
      if ((corner - at).manhattanLength() < Step / 2 || (otherCentre - centre).manhattanLength() < Step / 2)
        return true;
    }
    return false;
  };
  const QPoint start = window->geometry().topLeft();
  if (!clashes(start)) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(start, size);
  const QMargins frame = frameAllowance(screen);
  const int left = area.left() + frame.left(), top = area.top() + frame.top();
  const int right = std::max(left, area.right() + 1 - frame.right() - size.width());
  const int bottom = std::max(top, area.bottom() + 1 - frame.bottom() - size.height());
  // Down and to the right first; where the screen ends there, up and to the left.
  for (int direction : {1, -1})
    for (int steps = 1; steps <= 12; ++steps) {
      const QPoint at(std::clamp(start.x() + direction * steps * Step, left, right),
                      std::clamp(start.y() + direction * steps * Step, top, bottom));
      if (!clashes(at)) {
        placeAt(window, at);
        return;
      }
    }
}

namespace {
// The area a window was centred in and the client corner it got, until it is first shown.
const char* const CentredInProperty = "lexoCentredIn";
const char* const CentredAtProperty = "lexoCentredAt";
}  // namespace

void centreOn(QWidget* window, const QRect& area) {
  if (!window) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect room = !area.isEmpty() ? area : (screen ? screen->availableGeometry() : QRect());
  if (room.isEmpty() || !positionsHonoured()) return;
  const QPoint at = centredIn(room, window->size(), frameAllowance(screen));
  placeAt(window, at);
  window->setProperty(CentredInProperty, room);
  window->setProperty(CentredAtProperty, at);
}

void centreAgainWithItsFrame(QWidget* window) {
  if (!window) return;
  const QVariant room = window->property(CentredInProperty), at = window->property(CentredAtProperty);
  if (!room.isValid()) return;
  window->setProperty(CentredInProperty, QVariant());
  window->setProperty(CentredAtProperty, QVariant());
  // Placed again only where it still stands as centred: a place given since (a kept one, a step
  // aside) stays.
  if (window->geometry().topLeft() != at.toPoint() || window->isMaximized() || window->isFullScreen()) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QPoint again = centredIn(room.toRect(), window->size(), frameAllowance(screen));
  if (again != at.toPoint()) placeAt(window, again);
}

QRect placeWithin(qint64 x, qint64 y, qint64 width, qint64 height, QSize fallbackSize, QSize minimum,
                  const QRect& area, const QMargins& frame) {
  const qint64 roomWidth = std::max<qint64>(1, qint64(area.width()) - frame.left() - frame.right());
  const qint64 roomHeight = std::max<qint64>(1, qint64(area.height()) - frame.top() - frame.bottom());
  const qint64 minWidth = clampTo(minimum.width(), 1, roomWidth);
  const qint64 minHeight = clampTo(minimum.height(), 1, roomHeight);
  // A stored size the area cannot hold (another screen, a damaged file) is forgotten: the window
  // takes its own size, bounded by the area.
  const qint64 w = clampTo(width > 0 && width <= roomWidth ? width : fallbackSize.width(), minWidth, roomWidth);
  const qint64 h = clampTo(height > 0 && height <= roomHeight ? height : fallbackSize.height(), minHeight, roomHeight);
  const qint64 left = qint64(area.left()) + frame.left();
  const qint64 top = qint64(area.top()) + frame.top();
  return QRect(int(clampTo(x, left, left + roomWidth - w)), int(clampTo(y, top, top + roomHeight - h)), int(w),
               int(h));
}

QScreen* screenFor(const QRect& rect) {
  if (QScreen* s = QGuiApplication::screenAt(rect.center())) return s;
  QScreen* best = nullptr;
  qint64 bestArea = 0;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect common = s->availableGeometry().intersected(rect);
    const qint64 a = qint64(common.width()) * common.height();
    if (!common.isEmpty() && a > bestArea) {
      best = s;
      bestArea = a;
    }
  }
  return best ? best : QGuiApplication::primaryScreen();
}

// An entry for a text of known length is at least wide enough to show it (up to a limit), so a
// name or an address is not cut while the window has room.
void widenShortEntries(QWidget* window) {
  constexpr int LongestFitted = 48;
  for (QLineEdit* entry : window->findChildren<QLineEdit*>()) {
    const int length = entry->maxLength();
    if (length <= 0 || length > LongestFitted || entry->minimumWidth() > 0 || entry->maximumWidth() < QWIDGETSIZE_MAX)
      continue;
    const int needed = entry->fontMetrics().averageCharWidth() * length + 16;
    if (entry->sizeHint().width() < needed) entry->setMinimumWidth(needed);
  }
}

void fitToScreen(QWidget* window, QScreen* screen) {
  if (!window || contentScroller(window)) return;
  widenShortEntries(window);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QMargins frame = frameAllowance(screen);
  const QSize room(std::max(1, area.width() - frame.left() - frame.right()),
                   std::max(1, area.height() - frame.top() - frame.bottom()));

  // Measured before the content moves: what the window needs and what it would like.
  window->ensurePolished();
  if (window->layout()) window->layout()->activate();
  const bool fixed = window->minimumSize() == window->maximumSize();
  QSize minimum = window->minimumSize();
  if (window->minimumSizeHint().isValid()) minimum = minimum.expandedTo(window->minimumSizeHint());
  QSize natural = window->testAttribute(Qt::WA_Resized) || !window->sizeHint().isValid() ? window->size()
                                                                                         : window->sizeHint();
  natural = natural.expandedTo(minimum);

  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    wrapCentral(main);
  } else {
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    wrapLayout(window);
  }

  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QSize size = natural.boundedTo(room);
  // A window cut in one direction scrolls that way, and the bar it needs takes its room from the
  // content, which would then scroll the other way too: the window takes the bar's room beside its
  // content where the screen has it.
  if (auto* scroller = qobject_cast<QScrollArea*>(contentScroller(window))) {
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    if (natural.height() > room.height()) size.setWidth(std::min(room.width(), natural.width() + bar));
    if (natural.width() > room.width()) size.setHeight(std::min(room.height(), natural.height() + bar));
  }
  if (fixed && size == natural) {
    window->setFixedSize(size);  // fits: stays the size it was laid out for
  } else {
    window->setMinimumSize(minimum.boundedTo(room));
    window->resize(size);
  }
}

void fitCaption(QWidget* window) {
  if (!window || window->isMaximized() || window->minimumWidth() == window->maximumWidth()) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // Room for the icon and the three title-bar buttons beside the caption.
  constexpr int Buttons = 160;
  const QString caption = window->windowTitle();
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  // Loading the bold title font costs as much as a tenth of a start, and most windows are far
  // wider than their caption: a bound from the window's own font, whose glyphs are already
  // loaded, settles those.  No common face sets bold more than a fifth wider than regular.
  const QFont own = window->font();
  if (titleFont.pointSizeF() > 0 && own.pointSizeF() > 0) {
    const double scale = titleFont.pointSizeF() / own.pointSizeF();
    const double bound = QFontMetricsF(own).horizontalAdvance(caption) * scale * 1.25 + Buttons;
    if (window->width() >= bound) return;
  }
  titleFont.setBold(true);
  const int needed = QFontMetrics(titleFont).horizontalAdvance(caption) + Buttons;
  const QMargins frame = frameAllowance(screen);
  const int room = screen->availableGeometry().width() - frame.left() - frame.right();
  if (window->width() >= needed) return;
  window->resize(std::max(window->width(), std::min(needed, room)), window->height());
  const QRect area = screen->availableGeometry();
  const int rightmost = area.right() - frame.right() - window->width() + 1;
  if (window->testAttribute(Qt::WA_Moved) && window->x() > rightmost)
    placeAt(window, QPoint(std::max(rightmost, area.left() + frame.left()), window->y()));
}

QWidget* contentScroller(const QWidget* window) {
  if (!window) return nullptr;
  return window->findChild<QScrollArea*>(QLatin1String(ScrollerName), Qt::FindDirectChildrenOnly);
}

}  // namespace lexo::screenfit
