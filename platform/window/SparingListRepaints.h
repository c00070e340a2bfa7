// Lists repaint only what changes when the focus leaves them and when their window goes inactive
// or active again.
//
// Why: an item view repaints itself whole in both cases, and its scroll bars with it.  Pressing a
// button under a list (the lesson chosen, then "Preview") repainted the list and its scroll bars
// before the next window could open, and every list of the window it left was repainted again as
// that window went inactive: a few milliseconds of each opening spent on pixels that come out
// the same.
//
// What must stay true: the learner sees every change.  The focus leaving repaints the current
// cell (the only one drawn with the focus; a tree view's whole row) and the frame around the list
// (where a style may draw the focus); a window going inactive or active repaints its lists as
// before wherever the palette gives an inactive window other colours, or a list holds controls of
// its own (an open editor).  The focus going into an editor of the list, and every other event,
// take Qt's way.  The watcher sees every event of the program: it looks at the event's type first
// and passes all others on at once.
#pragma once

namespace lexo::window {

// Installs the application's one watcher (again: nothing more happens).  The window layer does it
// when it builds a window.
void repaintListsSparingly();

}  // namespace lexo::window
