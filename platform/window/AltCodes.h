// Alt held with a number typed on the number pad types the letter of that code (the code page
// the special-letter chart lists: Alt + 132 is "ä"), in whichever entry has the focus.
//
// What must stay true:
// - Only number-pad digits count (with Num Lock on or off), and only while Alt is held; the letter
//   is typed when Alt is let go, through the entry's own key handling (its length limit and
//   validation hold).  Codes 1 to 255 type their letter; other codes, or none, type nothing.
// - The digit keys never reach the entry or a shortcut while a code is typed; Alt alone and
//   Alt with any other key work as before (menus, mnemonics, special-letter keys).
#pragma once

#include <QChar>

namespace lexo::window {

// The letter of a code of the number pad; a null QChar outside 1 to 255.
QChar altCodeLetter(int code);

// Installs the one watcher of the application (again: nothing more happens).
void installAltCodes();

}  // namespace lexo::window
