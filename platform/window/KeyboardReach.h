// What the keyboard reaches in every window: the Tab path and the focus frame.
//
// Qt leaves a tool bar's buttons off the Tab path (a learner without a mouse could never press
// the translator's "Translate"), puts a read-only field on it (Tab stops where nothing can be
// typed), and draws the focus frame only in a window where the focus was moved by a key.
//
// What must stay true:
// - Every button of a tool bar of the window is on the Tab path.
// - A read-only entry, text box or spin box is off the Tab path while it is read-only (a click
//   still selects its text to copy) and back on it when it becomes editable.
// - Every window the program shows (its procedures' windows and its own dialogs alike) shows the
//   focus frame on the control with the focus from its opening on.
#pragma once

class QWidget;

namespace lexo::window {

// Puts the window's controls on the Tab path as above; call before the window is first shown.
void keepTabPath(QWidget* window);

// Installs the one watcher of the application that marks each window as it shows (again: nothing
// more happens).
void installFocusFrames();

}  // namespace lexo::window
