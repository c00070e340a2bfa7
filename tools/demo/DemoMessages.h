// The demo tree's message table: the program's own texts of the windows a demo learner goes
// through (the selection screen, the lesson and games menus, the vocabulary trainer, the flash
// cards and the vocabulary test) in the demo course's languages, Deutsch, English and French.
//
// What must stay true: each row is stored as the window that asks first would add it (its key
// text, the window's tag, the control's kind and label), so the program finds every text it asks
// for and repairs nothing; a translation fits the narrowest text the windows show it in (30
// characters); a row whose key is already in the file is left as it is.
#pragma once

#include <QString>
#include <span>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

struct DemoMessage {
  const char* key;   // the program's own wording (SAYIT:MessageGetter)
  const char* from;  // the tag of the window that asks first (SAYIT:MESSAGEFROM)
  const char* kind;  // SAYIT:MessageType, "" for a text without a control
  const char* field; // SAYIT:MessageField, the control's label
  const char* deutsch;  // SAYIT:MESSAGE1
  const char* english;  // SAYIT:MESSAGE2
  const char* french;   // SAYIT:MESSAGE3
  // Tool tips, for the fields whose caption is not translated (only their tips are shown).
  const char* tipDeutsch = "";
  const char* tipEnglish = "";
  const char* tipFrench = "";
};

// The longest translation a window shows whole: the trainer and the test cut their texts there.
inline constexpr int DemoMessageWidth = 30;

std::span<const DemoMessage> demoMessages();

// Adds the rows the file does not hold yet; false with a reason when the table cannot be written.
bool writeDemoMessages(dictionary::Dictionary& d, QString* error);

}  // namespace lexo::demo
