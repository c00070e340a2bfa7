// The check of one sentence line of a structure drill, apart from the window.
//
// What must stay true:
// - Slot k is judged by character k of the line's word order: "0" the line's instruction word,
//   "1" to "5" a word of column A to E (whole words, case counting, one retry with the first
//   letter in lower case), "9" the line's in-sentence word; any other character ignores the slot.
//   A passing word is appended as typed, a failing one by its marker ("?-?-", "xxxxx", "-?-?-").
// - After slot 1 the line must begin with a capital, else it becomes "AaZz".
// - The chosen ending ("X": none) is appended without a blank and the line's last character must
//   be the expected ending; a blank or "X" expected ending asks for none, so any ending passes.
// - The whole result is judged; only what the window shows of it is cut to 100 characters.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace lexo::grammar {

inline constexpr int DrillResultWidth = 100;

struct DrillLine {
  std::array<QString, 6> entries;
  QString wordOrder;
  QString instructionWord;
  QString inSentence;
  QString expectedEnding;
  QString endingChoice;  // ".", "!", "?" or "X"
};

struct DrillResult {
  QString line;  // whole; the window shows the first DrillResultWidth characters
  bool wrong = false;
};

// The five word lists of a drill: the non-blank cells of each column, clipped, in cell order.
using DrillColumns = std::array<QStringList, 5>;

DrillResult checkDrillLine(const DrillLine& line, const DrillColumns& columns);

}  // namespace lexo::grammar
