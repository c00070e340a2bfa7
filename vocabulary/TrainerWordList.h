// The vocabulary trainer's word list: the lesson's words read from the word file the caller bound
// (GLO:F_LEXOUNLIMITED), and pages of up to ten drawn from it at random.
//
// What must stay true: a page draws without repetition, so every word of the list is shown
// exactly once before the list is loaded again; a word belongs to the list when its lesson number
// is GLO:HeadNumber and its source letter is GLO:LexolistSelect ("A" takes every source).  The
// counts are plain ints: a list of more than 255 words is drawn whole (the stored list number
// keeps its own width).  Draws come from the program's random source, so a seeded test sees one fixed order.
#pragma once

#include "platform/context/Context.h"

#include <QString>
#include <array>
#include <optional>
#include <random>
#include <vector>

namespace lexo::vocabulary {

inline constexpr int TrainerRows = 10;
inline constexpr int TrainerWordWidth = 40;

// One entry of the to-do list: the word in languages 1 to 8 (the last two columns stay blank)
// and its picture name.
struct TrainerWord {
  int lexoNo = 0;
  std::array<QString, 10> sentence;
  QString imageIs;
};

// The column a language code picks: "1" to "8" the languages, "9" and "0" the two spare columns;
// nullptr for any other code.
const QString* wordInLanguage(const TrainerWord& word, const QString& code);

// The sound and picture folders of a word list: "\LexoSays\" and "\LexoImag\" for picture-book
// words ("P"), "\LexoPhrase\" for both otherwise.
struct MediaFolders {
  QString sound;
  QString picture;
};
MediaFolders mediaFoldersFor(const QString& lexolistSelect);

class TrainerWordList {
 public:
  // Reads the lesson's words from Lexo_Unlimited in file order (opened and closed here).
  void load(Context& context);
  int loaded() const { return loaded_; }
  int left() const { return int(toDo_.size()); }
  // Takes up to TrainerRows words off the list, each at a position drawn at random.
  std::vector<TrainerWord> drawPage();

 private:
  std::vector<TrainerWord> toDo_;
  int loaded_ = 0;
};

}  // namespace lexo::vocabulary
