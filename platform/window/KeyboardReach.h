// What the keyboard reaches in every window: the Tab path and the focus frame.
//
// Qt leaves a tool bar's buttons off the Tab path (a learner without a mouse could never press
// the translator's "Translate"), puts a read-only field on it (Tab stops where nothing can be
// typed), and draws the focus frame only in a window where the focus was moved by a key.
//
// What must stay true:
// - Every button of a tool bar of the window is on the Tab path.
// - Tab leaves a list or grid for the next control; it never moves from cell to cell.
// - A read-only entry, text box or spin box is off the Tab path while it is read-only (a click
//   still selects its text to copy) and back on it when it becomes editable.
// - Every window the program shows (its procedures' windows and its own dialogs alike) shows the
//   focus frame on the control with the focus from its opening on.
// - Tab goes through a window in reading order, whatever order its controls were made in: a
//   container (a group box, a tab page, a scroll area's content) is read as one block, its controls
//   in reading order and then on; blocks and controls stand in rows of those that overlap top to
//   bottom, read left to right.  A block that declares an order of its own (steps numbered on the
//   page, answers gone through row by row) keeps the order its window gave it, and is read as one
//   block among the others.
#pragma once

class QWidget;

namespace lexo::window {

// Puts the window's controls on the Tab path as above; call before the window is first shown.
void keepTabPath(QWidget* window);

// Puts the window's controls on the Tab path in reading order, as above; call once the window's
// layout has given every control its place and before the window takes the focus.
void placeInReadingOrder(QWidget* window);

// Declares that the controls inside block (a window, a page, a group) keep the Tab order the window
// gave them; the reading order above leaves them as they are.
void keepOwnTabOrder(QWidget* block);
// The nearest block around control (itself included) that keeps its own Tab order, or nullptr.
const QWidget* ownTabOrderBlock(const QWidget* control);

// Installs the one watcher of the application that marks each window as it shows (again: nothing
// more happens).
void installFocusFrames();

}  // namespace lexo::window
