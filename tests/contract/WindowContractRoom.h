// The room rule of the window contract apart from the window system it reads: what a window must
// show within the free area it is given, for the contract's own tests on small fixture windows.
#pragma once

#include "WindowContract.h"

#include <QMargins>
#include <QRect>

namespace lexo::test::contract {

// What the window system tells of a shown window's room.
struct Room {
  QRect freeArea;        // the screen less what its panels keep
  QMargins frame;        // the frame drawn around the client area (window manager or toolkit)
  bool placeKnown = true;  // false on Wayland: the compositor places the window and tells not where
  bool sizedByDesktop = false;  // maximised on Wayland: the compositor gave it its size, panels and all
};

// The window with its frame lies inside the free area (only its size counts where its place is not
// known); where it fits unscrolled, its content does not scroll, nor sideways where only its
// height is too much (or up and down where only its width is); a window that scrolls keeps its
// closing buttons (those with a window role: default, cancel, close) in view.
Faults roomFaultsWithin(QWidget* window, const Room& room);

// Turning each page of the window's tab widgets moves no shown control outside the tab widget
// (turns every page, then the one shown before again).
Faults stillFaults(QWidget* window);

// Choosing each other option of the window's radio groups and lists of choices, and another row of
// each of its lists, moves no shown control outside what was chosen (a control the choice shows or
// hides may come and go): on the page shown and on every tab page, each turned to and back.  The
// options are chosen as a learner does (a click, the keys); what was chosen before is chosen again
// after.  A group or a list with nothing chosen is left alone.
Faults choiceFaults(QWidget* window);

// The room the window system gives the window, or nothing (false) on a platform with no window
// system (offscreen), whose screen is no learner's.
bool roomOf(QWidget* window, Room* room, QString* why);

}  // namespace lexo::test::contract
