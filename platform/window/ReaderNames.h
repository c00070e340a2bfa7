// What a screen reader says of a window: every window is read as a window by its caption, every
// entry, list and combo by the label beside it, every button showing only a picture by its tool
// tip.  The toolkit names a control only through a label made its buddy, reads a list or table by
// an accessible name alone, reads no tool tip as a name, and gives a window that is a plain widget
// the role of a filler, which a reader does not announce as a window.
//
// What must stay true:
// - A name a window gave a control itself (an accessible name, a buddy) stands; the layer only
//   names what is unnamed.
// - A label names the control at its right in the same row of its layout (in a column layout, the
//   control under it), as a learner reads the form; a label that is a picture names nothing, and a
//   label whose "&" is no mnemonic (followed by a space, or doubled) is never made a buddy, so its
//   text shows as before.
// - A label before texts shown for reference names the entry typed into after them in its row;
//   beside the rich-text control it names the control's text box.
// - An entry or combo no label names is read by its tool tip, else by the name or tip of the
//   control it is a part of.
// - A read-only text (a reader lands on it by a click or in its review of the window) no label,
//   tip or part names is read by the label before it, found where both show when the text first
//   shows: the nearest thing at its left in its first line if that is a label, else the nearest
//   thing over it if that is a label, past texts like it (a column of words under its heading).
//   Only labels in the page or box the text stands in count (a heading over a sheet is not one
//   of its texts'); with none, the box's title or the window's caption names it.
// - A combo's drop-down list is read by the combo's name, also a list the toolkit makes or the
//   window gives only when the learner first opens it.
// - A control hidden while its label shows is no label's; one hidden together with its label shows
//   with it and is named by it.
// - A window its procedure gives no caption keeps none, and is read by the text it shows.
// - A button named from its tool tip follows the tip when the window changes it.
#pragma once

#include <QString>

class QWidget;

namespace lexo::window {

// Makes every plain window a window to the accessibility interface (once per program; before the
// first window is made, so no interface is made for it the old way).
void installReaderRoles();

// Names the window's unnamed controls as above; call once it is built, before it first shows.
void nameForReaders(QWidget* window);

// A caption, tip or label as a reader says it: without its mnemonic "&" (a doubled one is an
// "&"), its blanks simplified.
QString withoutMnemonic(QString text);

}  // namespace lexo::window
