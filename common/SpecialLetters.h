// Special letters typed by alert keys: the letters a learner's keyboard may lack, each on a key
// combination listed in the special-letter table (Askews).
//
// A window that takes typed answers installs the keys once, after its window is built, with the
// Askews table open for the whole life of the window.  The window's five ranges of alert keys
// then never reach its controls: when the focus is on one of its answer entries, the letter of
// the key's row is typed at the caret as if the learner had typed it; a key without a row beeps
// once and types nothing; with the focus anywhere else nothing happens at all.
//
// The timed exercises (flash cards, vocabulary test) keep their own copy instead: the active rows
// loaded into a list when the window opens, every key looked up there, and the letter typed into
// the window's one answer entry wherever the focus is inside the window.
//
// What must stay true:
// - The trainer's lookup goes by the key's number (HIL:KBKEYCODE, decimal digits) whatever
//   HIL:Active says: an inactive row still types its letter, only the list of letters hides it.
//   The exercises' copy knows only the active rows: an inactive row beeps there like a missing one.
// - A combination listed in the table outside the ranges never types its letter.
// - A key the window declared for itself or bound to an explicit shortcut is not a special letter
//   there (AlertKeys.h); a caption's mnemonic (Alt+C of "&Close") is, and types its letter.
// - The windows that install the keys list them among the keys they take (window::keysTaken).
// - The lookup uses the context's Askews buffer; its record is whatever was looked up last.
#pragma once

#include "platform/context/Context.h"
#include "platform/window/AlertKeys.h"

#include <QString>
#include <functional>
#include <vector>

class QLineEdit;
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

// The exercises' lookup: the letter of the first loaded row whose key number is keyCode; blank,
// after one beep, when none has it.
QString TakeSpecialLetter(const std::vector<SpecialLetter>& letters, int keyCode);

// Installs the alert keys on an exercise's window: every key types the letter of its row among
// letters (the window's loaded copy) into the entry answerEntry gives, at its caret when it has
// the focus, else at its end with the focus put back into it.  Nothing happens while answerEntry
// gives no entry or a hidden one.
AlertKeys* installAnswerLetterKeys(QWidget* window, std::vector<SpecialLetter> letters,
                                   std::function<QLineEdit*()> answerEntry);

}  // namespace lexo::common
