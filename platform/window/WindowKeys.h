// Enter and Escape in every window a procedure runs, the way a desktop user expects them.
//
// Enter that no control used presses the focused push button, else the window's default push
// button; Escape that no control used presses the window's cancel button, else its close button,
// else closes the window as its close box would.  A button has a role only as declared where it is
// built (setButtonRole): its name or caption never gives it one.
//
// What must stay true:
// 1. An entry whose Enter has a meaning of its own (an answer check, a search) is marked with
//    setTakesEnter: Enter there does only that, never also the default button nor the button its
//    action put the focus on; the key ends in the entry.
// 2. Only a window's own controls count: a button of a window it called, or of a hidden tab, is
//    never pressed; a disabled button is never pressed.
// 3. A key a control used (a multi-line text's new line, a list's own keys) reaches no button.
// 4. What a window takes is declared where it is built (declareKey, declareKeyGroup, setTakesEnter,
//    the buttons' roles); keysTaken lists all of it with the window's explicit shortcuts, and a
//    filter that takes keys before the controls (the special letters) lets a declared key and a
//    key bound to an explicit shortcut of the window through (keyIsTakenOtherwise).
// 5. The default role is the push button's own default flag (QPushButton::setDefault), so Qt's
//    dialogs and this layer agree; the cancel and close roles are held by the button itself.
//    buttonRole answers the cancel or close role of a button that is the default too.
// 6. One key press does one thing: an Enter or Escape held down (the keyboard's repeat) presses no
//    button, checks no further answer in an entry that takes Enter and closes no second window.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace lexo::window {

// What a button does for the window's keys: Default takes Enter, Cancel (else Close) takes Escape.
enum class ButtonRole { None, Default, Cancel, Close };

// Declares the role where the button is built.  Default makes a push button the window's default;
// Cancel or Close leaves its default flag as it is (a window's only button may be both); None
// takes every role back.
void setButtonRole(QAbstractButton* button, ButtonRole role);
ButtonRole buttonRole(const QAbstractButton* button);

// Marks as repeats the presses of a held Enter or Escape that the window system delivers unmarked
// (once for the program; every window and every entry that takes Enter asks for it).
void watchHeldKeys();

void setTakesEnter(QWidget* entry, bool takes = true);
bool takesEnter(const QWidget* entry);

// The window's default push button when it is shown and enabled, or null.
QAbstractButton* defaultButton(const QWidget* window);
// The window's shown and enabled button declared Cancel (else Close), or null.
QAbstractButton* cancelButton(const QWidget* window);

// Declares a key the window takes for itself (a function key, an Alt+letter of its own) with what
// it does there: the letter filters let it through to the window.
void declareKey(QWidget* window, const QKeySequence& key, const QString& meaning);
// Declares keys a filter of the window takes (a range of special-letter keys, a key standing for
// another), for the list only: they pass no filter.
void declareKeyGroup(QWidget* window, const QString& keys, const QString& meaning);
// Whether the key press is one the window declared for itself or one an enabled explicit
// shortcut of the window is bound to (QShortcut, QAction; a caption's mnemonic is not one).
bool keyIsTakenOtherwise(const QWidget* window, const QKeyEvent& event);
// Everything the window takes, one line each ("keys: meaning"): its declared keys and key groups,
// its explicit shortcuts, the entries with an Enter of their own, the buttons Enter and Escape
// press.  For the tests and for a maintainer looking at a window.
QStringList keysTaken(const QWidget* window);

// Enter or Escape that reached the window unused; true when it was acted on.
bool takeWindowKey(QWidget* window, const QKeyEvent& event, bool escapeCloses);

// Puts controls made after their window was built into the Tab order one after another, where
// they would stand had they been made with it: right after `previous`, or right before `next`
// (after the last control before it that takes the focus: Qt orders only those).
void setTabOrderAfter(QWidget* previous, const QList<QWidget*>& controls);
void setTabOrderBefore(QWidget* next, const QList<QWidget*>& controls);

}  // namespace lexo::window
