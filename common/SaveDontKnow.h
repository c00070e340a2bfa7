// The learner's don't-know list (Lexo_StuDontKnow on GLO:F_Lexo_StuDontKnow): every word a learner
// answered wrongly in the flash cards or a word game, kept from one run to the next.  Also the
// practice entry, the one record of a word that the timed exercises and the games draw from.
//
// What must stay true:
// - One row per key (lesson number, word number): saving a word again overwrites its row with the
//   values of the later save, however often the word is answered wrongly.  A word without a
//   number (an own word) is one row per lesson number and words, found by them.
// - A missing list is created by the first save.  A file that is not a list (damaged, another
//   program's or another table's file) is never re-created or emptied and never ends the
//   program: it is a side list, so the save is skipped with one message saying so (message
//   DontKnowSkippedMessage), the caller's game goes on, and the file keeps its bytes.
// - Only the exercises' own fields are written; the columns nothing sets (SDN:SENTENCE9,
//   SDN:SENTENCE10, SDN:SOUND, SDN:LASTUPDATE) are blank on a new row, never left from another.
// - Nothing here deletes a row.  A row whose SDN:SELECT is 0 stays in the file but is never read
//   back into a practice list.
#pragma once

#include <QString>
#include <array>
#include <vector>

namespace lexo {
class Context;
}

namespace lexo::common {

// One word that can be drawn.  Numbers are plain whole numbers (never cut to 8 bits), and the
// picture path is kept whole; only a stored field that is narrower cuts it, when it is stored.
struct PracticeEntry {
  std::array<QString, 8> column;  // the word in languages "1" to "8" (40 characters each)
  QString picture;                // picture path without drive letter (":\ZVQ_Main\LexoImag\x.jpg")
  QString wordType;               // "NOU", "ZZZ", ...
  int select = 0;                 // the word's select flag
  int lessonNumber = 0;
  int wordNumber = 0;
  int dictionaryNumber = 0;
  int runningNumber = 0;          // its place in the list it was built into, from 1

  // The word in a language code "1" to "8"; empty for any other code.
  QString word(const QString& languageCode) const;
  void setWord(const QString& languageCode, const QString& word);
};

struct DontKnowResult {
  bool stored = false;   // the row was added or overwritten
  bool skipped = false;  // the list could not be opened: nothing was written, the message shown
  int rows = 0;          // rows in the list afterwards (INWRONGLIST); 0 when it could not be read
};

// "The don't-know list ... could not be opened": a notice, the program goes on.
inline constexpr int DontKnowSkippedMessage = 160;

// Adds the entry to the context's don't-know list, or overwrites the row it shares a key with.
DontKnowResult SaveDontKnow(Context& context, const PracticeEntry& entry);

// The rows of the list whose SDN:SELECT is not 0, in file order, as practice entries numbered
// from 1.  Empty when the list is missing; empty after the skip message when it cannot be opened.
std::vector<PracticeEntry> BuildDontKnowList(Context& context);

// The number of rows in the list (0, without a message, when it cannot be opened).
int dontKnowRows(Context& context);

}  // namespace lexo::common
