// The copy of a dictionary result row into the learner's own vocabulary (Lexo_Own on
// GLO:F_LexoOwn), run by the own-vocabulary window and the readers' dictionary panels.
//
// What must stay true: one record per word pair (VMEIN:LANKEY, letter case ignored), stored as
// home word then learn word whichever language was searched.  The outcome text is what really
// happened: "Copy OK" only for a record that is stored, "Duplicate" for a pair already there (found
// first, or refused by the key), another failure in words.  A row with both words blank is not
// copied: it would add a blank record at every press.  A copy takes the lowest own-word number
// that is free, as every writer of the own vocabulary does; with none left it adds nothing and
// says the own list is full.
#pragma once

#include "DictionarySearch.h"

#include <QString>

namespace lexo {
class Context;
}

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::common {

inline constexpr const char* CopyOkText = "Copy OK";
inline constexpr const char* DuplicateText = "Duplicate";
inline constexpr const char* NothingToCopyText = "Nothing to copy!";
inline constexpr const char* OwnListFullText = "Own list full";

// What the last search left for the copy.
struct CopySource {
  DictionaryRow row;          // the current row of the result list
  bool byLearnWord = false;   // the search was by the learn word (columns A and B swapped)
  QString codeA, codeB;       // the languages of columns A and B
  int gotcha = 0;             // dictionary entries the search found
};

enum class CopyOutcome { Copied, Duplicate, NothingToCopy, ListFull, Failed };

struct CopyResult {
  CopyOutcome outcome = CopyOutcome::Failed;
  QString message;  // also put into GLO:Message2
};

class CopyWordToOwn {
 public:
  explicit CopyWordToOwn(Context& context);
  // Copies the row into the open-or-opened own-vocabulary file (opened and closed here; a
  // window holding it open keeps it open).
  CopyResult copy(const CopySource& source);

 private:
  Context& context_;
  dictionary::Dictionary& d_;
};

}  // namespace lexo::common
