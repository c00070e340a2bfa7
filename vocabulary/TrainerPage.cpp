/*
 * Holds the rows, answers and marks behind one trainer page. A fill cuts both words of each entry
 * to display width and names the sound from the cut word; a check later compares the typed answers
 * with those same cut words. The learn and home columns share the running count, so the order of
 * their checks matters.
 */
#include "TrainerPage.h"

#include "common/MediaNames.h"
#include "platform/text/Text.h"

namespace lexo::vocabulary {

namespace {
QString shownWord(const QString* word) { return word ? word->left(TrainerWordWidth) : QString(); }
}  // namespace

void TrainerPage::clear() { rows_ = {}; }

void TrainerPage::fill(const std::vector<TrainerWord>& words, const QString& learnCode, const QString& homeCode,
                       const QString& soundFolder) {
  // Emptying first matters for a short page: with 7 words, rows 8 to 10 would otherwise keep the
  // previous page's words.
  clear();
  for (size_t at = 0; at < rows_.size() && at < words.size(); ++at) {
    Row& r = rows_[at];
    r.image = words[at].imageIs;
    r.learnWord = shownWord(wordInLanguage(words[at], learnCode));
    r.homeWord = shownWord(wordInLanguage(words[at], homeCode));
    r.sound = common::rowSoundFile(soundFolder, r.learnWord);
  }
}

bool TrainerPage::hasLearnWord(int row) const { return !text::clipped(this->row(row).learnWord).isEmpty(); }
bool TrainerPage::hasHomeWord(int row) const { return !text::clipped(this->row(row).homeWord).isEmpty(); }

void TrainerPage::setAnswer(bool homeColumn, int row, const QString& answer) {
  answers_[homeColumn ? 1 : 0][size_t(row - 1)] = answer;
}

const QString& TrainerPage::answer(bool homeColumn, int row) const { return answers_[homeColumn ? 1 : 0][size_t(row - 1)]; }

void TrainerPage::clearAnswers() {
  for (auto& column : answers_) column = {};
}

const ColumnCheck& TrainerPage::check(bool homeColumn) {
  std::array<QString, TrainerRows> expected;
  for (size_t at = 0; at < rows_.size(); ++at) expected[at] = homeColumn ? rows_[at].homeWord : rows_[at].learnWord;
  ColumnCheck& result = checks_[homeColumn ? 1 : 0];
  result = checkColumn(expected, answers_[homeColumn ? 1 : 0]);
  // With 6 right in the learn column and then 4 in the home column the count is 10; checked the
  // other way round, the home marks are lost.
  if (!homeColumn) countMarks_ = 0;
  countMarks_ += result.right;
  return result;
}

}  // namespace lexo::vocabulary
