// Special letters typed by alert keys: the letters a learner's keyboard may lack, each on a key
// combination listed in the special-letter table (Askews).
//
// A window that takes typed answers installs the keys once, after its window is built, with the
// Askews table open for the whole life of the window.  The window's five ranges of alert keys
// then never reach its controls: when the focus is on one of its answer entries, the letter of
// the key's row is typed at the caret as if the learner had typed it; a key without a row beeps
// once and types nothing; with the focus anywhere else nothing happens at all.
//
// What must stay true:
// - The key is looked up by its number (HIL:KBKEYCODE, decimal digits) whatever HIL:Active says:
//   an inactive row still types its letter, only the list of letters hides it.
// - A combination listed in the table outside the ranges never types its letter.
// - The lookup uses the context's Askews buffer; its record is whatever was looked up last.
#pragma once

#include "platform/context/Context.h"
#include "platform/window/AlertKeys.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace lexo::common {

// F2 to F12, Alt+A to Alt+Z, Shift+Alt+A to Shift+Alt+Z, Ctrl+Alt+A to Ctrl+Alt+Z, Alt+F2 to
// Alt+F12.
const std::vector<KeyCodeRange>& specialLetterKeys();

// The key number of F1 and of F12: a window whose help key is F12 makes F1 act as F12
// (AlertKeys::addAlias(F1KeyCode, F12KeyCode)).
inline constexpr int F1KeyCode = 112;
inline constexpr int F12KeyCode = 123;

// One row of the list of letters a learner can look up.
struct SpecialLetter {
  QString letter;
  QString combiCode;
  QString kbKeyCode;
  int asciiCode = 0;
  int active = 0;
};

// The rows with HIL:Active = 1, in file order.
std::vector<SpecialLetter> activeSpecialLetters(Context& context);

// The letter of the key numbered keyCode; blank, after one beep, when the table has no row for it.
QString InsertSpecialLetter(Context& context, int keyCode);

// Types text into the control as keystrokes, at its caret.
void typeIntoControl(QWidget* control, const QString& text);

// Installs the alert keys on window (they end with it).  isAnswerEntry tells the answer entries
// from the window's other controls.
AlertKeys* installSpecialLetterKeys(Context& context, QWidget* window, std::function<bool(const QWidget*)> isAnswerEntry);

}  // namespace lexo::common
