// The page the vocabulary trainer shows, apart from its widgets: up to ten rows of words with
// their pictures and sounds, the learner's answers in both columns, the marks of the last check
// and the count of right answers.
//
// What must stay true: a row without a word in a language is blank in that language (as is a
// language code naming no column); words are kept as the entries show them (at most
// TrainerWordWidth characters), and the row's sound is named by that shown word; checking the
// learn column starts the count again, checking the home column adds to it (mode 7 checks both).
#pragma once

#include "TrainerModes.h"
#include "TrainerWordList.h"

#include <QString>
#include <array>
#include <vector>

namespace lexo::vocabulary {

class TrainerPage {
 public:
  struct Row {
    QString learnWord;
    QString homeWord;
    QString image;  // the picture name, without folder and extension
    QString sound;  // the program path of the learn word's sound
  };

  // Empties every row (the answers stay).
  void clear();
  // Puts the drawn words on the page, row 1 first; rows past the words stay empty.
  void fill(const std::vector<TrainerWord>& words, const QString& learnCode, const QString& homeCode,
            const QString& soundFolder);

  // Rows count from 1 to TrainerRows.
  const Row& row(int row) const { return rows_[size_t(row - 1)]; }
  bool hasLearnWord(int row) const;
  bool hasHomeWord(int row) const;

  void setAnswer(bool homeColumn, int row, const QString& answer);
  const QString& answer(bool homeColumn, int row) const;
  void clearAnswers();

  // Checks one column against its words; the marks are the ones the check leaves.
  const ColumnCheck& check(bool homeColumn);
  const ColumnCheck& lastCheck(bool homeColumn) const { return checks_[homeColumn ? 1 : 0]; }
  int countMarks() const { return countMarks_; }
  void resetCount() { countMarks_ = 0; }

 private:
  std::array<Row, TrainerRows> rows_{};
  std::array<std::array<QString, TrainerRows>, 2> answers_{};
  std::array<ColumnCheck, 2> checks_{};
  int countMarks_ = 0;
};

}  // namespace lexo::vocabulary
