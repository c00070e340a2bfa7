// A window's first paint is of its final layout.
//
// Qt polishes a new control and lays out its parent in posted events, a level of the widget
// tree per turn of the event loop, and a window system's expose can come between two of those
// turns: the window is painted, laid out again and painted again, every control two or three
// times (a push button asks its parent for a new layout when it is polished, a tab's page when
// its groups have been measured, and so on up to the window).  Run once a window has been
// shown, before the event loop turns again, this does that queued work at once, so the expose
// finds nothing left to move.
#pragma once

#include <QWidget>

namespace lexo::window {

// Delivers the polish and layout requests queued for the controls of every window, round after
// round, until a round queues no more (or a bound is reached).
void layOutBeforeFirstPaint();

}  // namespace lexo::window
