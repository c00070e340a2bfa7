// Keeps every window on the learner's screen: placements read back from the INI file are
// sanity-checked, and a window's content sits in a scroll area so that a window larger than the
// screen scrolls instead of overflowing and a window never grows by itself.
//
// What must stay true:
// - A restored window lies inside the available area of a screen with its title bar reachable,
//   whatever the INI file holds (huge, negative or zero numbers, a screen that is gone, a smaller
//   screen than the one it was saved on).  A window never opens minimised.
// - Sizes are logical pixels: a window laid out for a 96-dpi screen is scaled by Qt with the
//   screen's scale factor, and its fit is judged in the same logical pixels.
// - Once shown, the window's size changes only by the learner or the window manager: content
//   that needs more room than the window has scrolls.
// - A position is a client area's top-left, whether the window shows yet or not: a window placed
//   before it shows lands there, not a title bar lower (QWidget::move would place the frame).
// - Where the compositor places windows itself (Wayland), no position is applied; the room a window
//   gets counts the title bar the toolkit draws and, where the platform does not tell which parts
//   of the screen its panels keep, an allowance for them.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QSizePolicy>
#include <QWidget>

class QScreen;
class QWidget;

namespace lexo::screenfit {

// Whether the window system puts a window where the program asks (X11).  A Wayland compositor
// places windows itself and tells the program nothing of where.
bool positionsHonoured();

// Room kept around a window's client area on screen (or the primary screen): the frame the window
// manager or the toolkit draws (the title bar above) and what the screen's available area does
// not already leave out.  The frame is read from the program's shown windows where they have one,
// else from the window shown last.
QMargins frameAllowance(const QScreen* screen = nullptr);
// The same as a rule: the frame seen around a shown window (null: none seen, a title bar's
// allowance instead); where the compositor places windows and its screen's available area is the
// whole screen (it told nothing of its panels), a panel's height is kept free besides.
QMargins frameAllowanceFor(bool compositorPlaces, const QRect& screenGeometry, const QRect& available,
                           const QMargins& seenFrame = QMargins());

// Notes the frame the window system drew around a shown window, for the windows opened after it
// while none shows (frameAllowance).  Nothing for a window without one.
void noteFrame(const QWidget* window);

// How a window opens, declared where it is built and read by the window layer as it opens it.
enum class Placement {
  KeptPlace,        // where the learner left it; the first time over its caller (firstPlace)
  CentredOnScreen,  // centred on its screen until the learner places it
  KeptApart,        // centred as above, and never exactly over another shown window kept apart
                    // (the windows a learner keeps open side by side), a kept place too
};
void declarePlacement(QWidget* window, Placement placement);
Placement placementOf(const QWidget* window);

// Moves a window kept apart, about to be shown, down and to the right, a step at a time and inside
// its screen, while it would open at the place (its corner or its centre) of a shown window kept
// apart too.  Nothing for a window of another placement.
void stepAsideFromOpenWindows(QWidget* window);

// The client top-left that centres a window of size with its frame in area, kept inside it.
QPoint centredIn(const QRect& area, QSize size, const QMargins& frame);
// Where a window opens that has no place of its own yet (a first start): its frame centred over
// `over` (the window it was called from; the area itself when empty or off the area), then moved,
// and if need be shrunk towards minimum, so that the whole frame lies inside area.  A window
// system left to choose may put a tall window below its caller and off the screen.
QRect firstPlace(QSize size, QSize minimum, const QRect& over, const QRect& area, const QMargins& frame);
// Puts the window's client area at topLeft, shown or not; nothing where positions are not honoured.
void placeAt(QWidget* window, QPoint topLeft);
// Centres the window with its frame in area (the screen's available area when area is empty).
void centreOn(QWidget* window, const QRect& area = QRect());
// Once a centred window shows its frame (the window system adds it only then), centres it again
// with that frame where it still stands where it was centred; nothing for any other window.
void centreAgainWithItsFrame(QWidget* window);

// The client rectangle a window gets inside area: size clamped between minimum (itself clamped
// to the area) and the area, the frame included; position moved so the whole frame lies inside.
// Width or height <= 0 or larger than the area keeps fallbackSize.  Works for any int values
// without overflow.
QRect placeWithin(qint64 x, qint64 y, qint64 width, qint64 height, QSize fallbackSize, QSize minimum,
                  const QRect& area, const QMargins& frame);

// The screen whose area holds most of rect (its centre first), else the primary screen.
QScreen* screenFor(const QRect& rect);

// Puts the window's content into a frameless scroll area (its layout or a main window's central
// widget, with every child the window holds), bounds its size and minimum size by the available
// area of screen and gives it its natural size (the size it was given, or its size hint) where
// that fits; a window cut in one direction gets the scroll bar's room beside its content in the
// other, where the screen has it, so it never scrolls both ways for the bar.  The window's closing row (its last row: only buttons, or one of them its default,
// cancel or close button) stays below the scroll area, in view.  Done once per window, before it
// is shown; the content's widgets keep their names and parents below the window.
void fitToScreen(QWidget* window, QScreen* screen);

// Widens a window whose caption would be cut in its title bar, as far as its screen allows.
void fitCaption(QWidget* window);

// The scroll area fitToScreen put in, or null.
QWidget* contentScroller(const QWidget* window);

// Keeps a control's room in its layout while it is hidden, so nothing beside or below it moves
// when it shows or hides (a mode, a question or a status that comes and goes); returns it.
template <typename W>
W* keepRoomWhenHidden(W* control) {
  QSizePolicy policy = control->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  control->setSizePolicy(policy);
  return control;
}

}  // namespace lexo::screenfit
