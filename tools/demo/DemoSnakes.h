// The Snakes and Ladders part of the demo tree: the board's pictures (snake, ladder, pit, goblin,
// the question and handshake pictures, the three pieces, the answer windows' clock and lamp),
// drawn here, and the word lists' rows marked as in use (VOU:Select), which are the only words the
// game asks.
//
// What must stay true: the course must be written first; in every word list the game reads, all
// rows but every fifth are in use, so the list is never empty and the filter shows; a second run
// changes nothing.  The demo dictionary has German words for most letters of the board's pool and
// none for "C", "Q", "X" and "Y", so "=" on those letters gives the bonus of an empty list.
#pragma once

#include <QString>

namespace lexo::demo {

// Draws the pictures into the tree's icon folder and marks the words in use.  False with a
// reason in *error.
bool writeSnakesDemo(QString* error);

}  // namespace lexo::demo
