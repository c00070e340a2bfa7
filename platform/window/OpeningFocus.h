// Where the keyboard focus starts when a window opens.
//
// Qt gives an opening window's focus to the first control of its Tab order.  In a window whose
// fields stand on the page of a tab control that is the tab bar (made before the page), and in a
// form that shows its record in read-only entries first it is one of those: either way the first
// letters the learner types go nowhere, and Enter presses the default button on an empty record.
//
// What must stay true:
// - A window that gave the focus to a control of its own keeps that choice, unless the control is
//   a tab bar or an entry the learner cannot type into.
// - Otherwise the focus starts in the first control in Tab order the learner can type into (an
//   editable entry, text box, spin box or combo box) that is shown and enabled; with none, in the
//   first that takes other input (a list, a grid, a choice); with none, on the default button; else
//   in the first control that takes the focus and is not a tab bar.  A window whose natural first
//   control takes input and is not read-only is left as Qt opens it.
// - A window shown inside the program's frame (the hub) is given its start outright: the frame is
//   active already and Qt leaves its focus where it stood (on the toolbar's "Exit", which the
//   learner's first Enter or Space would press).
#pragma once

class QWidget;

namespace lexo::window {

// Chooses the control the window's focus starts in; call before the window is first shown.
void chooseOpeningFocus(QWidget* window);

// Whether typed text would land in the control (an editable entry, text box, spin box, combo box).
bool takesTyping(const QWidget* control);
// Whether the control is an entry, text box or spin box the learner cannot type into now.
bool isReadOnlyEntry(const QWidget* control);

}  // namespace lexo::window
