// Enter and Escape in every window a procedure runs, the way a desktop user expects them.
//
// Enter that no control used presses the focused push button, else the window's default push
// button (QPushButton::isDefault); Escape that no control used presses the window's Cancel or
// Close button, else closes the window as its close box would.
//
// What must stay true:
// 1. An entry whose Enter has a meaning of its own (an answer check, a search) is marked with
//    setTakesEnter: Enter there does only that, never also the default button.
// 2. Only a window's own controls count: a button of a window it called, or of a hidden tab, is
//    never pressed; a disabled button is never pressed.
// 3. A key a control used (a multi-line text's new line, a list's own keys) reaches no button.
#pragma once

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace lexo::window {

void setTakesEnter(QWidget* entry, bool takes = true);
bool takesEnter(const QWidget* entry);

// The window's default push button when it is shown and enabled, or null.
QAbstractButton* defaultButton(const QWidget* window);
// The window's shown and enabled Cancel (else Close) button, or null.
QAbstractButton* cancelButton(const QWidget* window);

// Enter or Escape that reached the window unused; true when it was acted on.
bool takeWindowKey(QWidget* window, const QKeyEvent& event, bool escapeCloses);

}  // namespace lexo::window
