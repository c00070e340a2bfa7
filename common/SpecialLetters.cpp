/*
 * Turns alert keys into letters and sends them to an answer entry as key events. The two
 * installers share the key ranges and typeIntoControl but look letters up differently:
 * installSpecialLetterKeys queries the table at each key press through InsertSpecialLetter, while
 * installAnswerLetterKeys searches a list its handler owns. Either lookup beeps on a miss and
 * returns a blank, and a blank types nothing.
 */
#include "SpecialLetters.h"

#include "dictionary/Dictionary.h"
#include "platform/window/Beep.h"
#include "platform/window/WindowKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace lexo::common {

namespace {
void declareSpecialLetterKeys(QWidget* window) {
  window::declareKeyGroup(window, QStringLiteral("F2-F12, Alt+A-Z, Shift+Alt+A-Z, Ctrl+Alt+A-Z, Alt+F2-F12"),
                          QStringLiteral("type the special letter of the key's row"));
}
}  // namespace

const std::vector<KeyCodeRange>& specialLetterKeys() {
  // The modifiers add to the plain key number: A is 65, Alt adds 1024 (1089), Shift a further 256
  // (1345) or Ctrl a further 512 (1601).
  static const std::vector<KeyCodeRange> ranges{
      {113, 123},    // F2 .. F12
      {1089, 1114},  // Alt+A .. Alt+Z
      {1345, 1370},  // Shift+Alt+A .. Shift+Alt+Z
      {1601, 1626},  // Ctrl+Alt+A .. Ctrl+Alt+Z
      {1137, 1147},  // Alt+F2 .. Alt+F12
  };
  return ranges;
}

std::vector<SpecialLetter> activeSpecialLetters(Context& context) {
  auto& d = dictionary::dict(context);
  std::vector<SpecialLetter> letters;
  d.Access.Askews.setOrder(nullptr);
  while (d.Access.Askews.next() == tables::Status::Ok) {
    if (d.HIL.Active.toInt() != 1) continue;
    letters.push_back({d.HIL.LETTER.str(), d.HIL.COMBICODE.str(), d.HIL.KBKEYCODE.str(), int(d.HIL.ASCIIKEYCODE.toInt()),
                       int(d.HIL.Active.toInt())});
  }
  return letters;
}

QString InsertSpecialLetter(Context& context, int keyCode) {
  auto& d = dictionary::dict(context);
  // The fetch takes its key value from the record buffer, so the number must be stored there
  // first.
  d.HIL.KBKEYCODE = QString::number(keyCode);
  if (d.Access.Askews.fetch(d.HIL.KBCODEKEY) != tables::Status::Ok) {
    beep();
    return {};
  }
  return d.HIL.LETTER.str();
}

void typeIntoControl(QWidget* control, const QString& text) {
  if (!control || text.isEmpty()) return;
  // A key without a code of its own carrying the text: the control takes it as typed text, with
  // its own rules (read-only, length limit, a selection replaced, undo).
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
  // sendEvent returns only once the event is handled, so both events can live on the stack.
  QCoreApplication::sendEvent(control, &press);
  QCoreApplication::sendEvent(control, &release);
}

AlertKeys* installSpecialLetterKeys(Context& context, QWidget* window, std::function<bool(const QWidget*)> isAnswerEntry) {
  // The handler keeps this pointer, so the context must outlive the installed keys.
  Context* owner = &context;
  declareSpecialLetterKeys(window);
  return new AlertKeys(window, specialLetterKeys(), [owner, isAnswerEntry = std::move(isAnswerEntry)](int keyCode, QWidget* focus) {
    // Tested before the lookup, so a key pressed elsewhere neither beeps nor changes the Askews
    // buffer.
    if (!focus || !isAnswerEntry || !isAnswerEntry(focus)) return;
    typeIntoControl(focus, InsertSpecialLetter(*owner, keyCode));
  });
}

QString TakeSpecialLetter(const std::vector<SpecialLetter>& letters, int keyCode) {
  for (const SpecialLetter& l : letters) {
    bool isNumber = false;
    // toInt gives 0 for text that is not a number; isNumber keeps such a row from matching a
    // keyCode of 0.
    if (l.kbKeyCode.trimmed().toInt(&isNumber) == keyCode && isNumber) return l.letter;
  }
  beep();
  return {};
}

AlertKeys* installAnswerLetterKeys(QWidget* window, std::vector<SpecialLetter> letters,
                                   std::function<QLineEdit*()> answerEntry) {
  declareSpecialLetterKeys(window);
  return new AlertKeys(window, specialLetterKeys(),
                       [letters = std::move(letters), answerEntry = std::move(answerEntry)](int keyCode, QWidget* focus) {
                         QLineEdit* entry = answerEntry ? answerEntry() : nullptr;
                         // Leaving before the lookup keeps a hidden or disabled entry from causing
                         // a beep.
                         if (!entry || !entry->isVisible() || !entry->isEnabled()) return;
                         const QString letter = TakeSpecialLetter(letters, keyCode);
                         if (letter.isEmpty()) return;
                         if (focus != entry) {
                           // Typed on the button beside it, the letter still goes onto the answer.
                           entry->setFocus(Qt::OtherFocusReason);
                           // A selection still in the entry would be replaced by the letter, so it
                           // is cleared and the caret moved to the end.
                           entry->deselect();
                           entry->end(false);
                         }
                         typeIntoControl(entry, letter);
                       });
}

}  // namespace lexo::common
