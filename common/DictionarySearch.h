// The dictionary search of the own vocabulary and the readers' dictionary panels: a typed word
// looked up in the word index DictioIndex (letter case ignored), then every DictionaryA entry
// whose word in the searched language is the index line's core word (letter case counts), as
// result rows with the word in up to three languages.
//
// What must stay true: the rows and their order are those of a read of DictionaryA in file order
// keeping the entries whose word equals the core word exactly.  The entries are read as the
// records of the core word's value of the language key (which ignores case), in file order, so a
// search costs the matches, not the size of the dictionary.  The status texts differ by language as the course
// has them; a search in a language code outside "1" to "8" finds nothing and says so.
// Both tables are only read.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::common {

// One language column of a result row.
struct DictionaryColumn {
  QString word;            // 25 characters
  QString wordType;        // "(" & CLIP(word type) & ")"
  QString grammarBracket;
  QString grammar;         // the forms A to D joined with "/"
  QString info;            // language 7: the first 60 characters of its memo
  QString synonyms;
  bool operator==(const DictionaryColumn&) const = default;
};

// A row of the result list: columns A (the searched language), B (the other of home and learn)
// and C (the third language).
struct DictionaryRow {
  QString wordType;
  std::array<DictionaryColumn, 3> column;
  QString pictureName;
  int wordNumber = 0;  // DIC:WORDNO; 0 for a word found only in the index
  bool operator==(const DictionaryRow&) const = default;
};

struct DictionarySearchRequest {
  QString word;
  QString codeA;      // the searched language, "1" to "8"
  QString codeB;      // the other of home and learn language
  QString codeThird;  // GLO:LanguageThird
};

// Status texts of a search.
inline constexpr const char* SearchingText = "Searching!";
inline constexpr const char* NotFoundText = "Not found!";
inline constexpr const char* FoundWordText = "Found Word!";
inline constexpr const char* OnlyInIndexText = "Only found in UserDct!";

struct DictionarySearchResult {
  std::vector<DictionaryRow> rows;
  DictionaryRow current;               // the row buffer: the last row filled
  int gotcha = 0;                      // dictionary entries found
  QString status;                      // GLO:Message1 after the search
  // The picture to show: the last match's; empty when the search found no match, so the
  // previous word's picture goes; unset only while the search runs (the shown one stays).
  std::optional<QString> pictureName;
};

class DictionarySearch {
 public:
  // progress is called wherever the window refreshes while the search runs (may be empty).
  explicit DictionarySearch(dictionary::Dictionary& d, std::function<void(const DictionarySearchResult&)> progress = {});

  // Runs the search; sets GLO:Message1 to each status as it goes and clears GLO:Message2.  Opens
  // and closes both tables itself.
  DictionarySearchResult run(const DictionarySearchRequest& request);

  // The found text after an index hit in language code (first column of the table), and the
  // text at each dictionary match (empty: unchanged).
  static QString indexHitText(const QString& code);
  static QString matchText(const QString& code);
  static bool isLanguageCode(const QString& code);
  // Every status a search shows, so a window can keep room for the longest from the start.
  static QStringList statusTexts();

 private:
  void setStatus(DictionarySearchResult& result, const QString& text);
  dictionary::Dictionary& d_;
  std::function<void(const DictionarySearchResult&)> progress_;
};

}  // namespace lexo::common
