// What the lesson's word lists share: the page header naming the lesson, the page footer, the
// word file and the lesson header table, and which column of a word a language code picks.
//
// What must stay true: a language code outside "1" to "8" picks no column, so its word, example
// and heading print blank; a line never shows another record's words.
#pragma once

#include "platform/report/ReportWindowManager.h"

#include <QString>
#include <optional>

namespace lexo::vocabulary {

// The column number (1 to 8) of a language code, or none.
std::optional<int> languageColumn(const QString& code);

// The words of the current record in one language: word (first 40 characters), heading (the
// language's name, 12 characters) and example ("> " and the example, cut to 500 characters).
struct ListColumn {
  QString word;
  QString heading;
  QString example;
};
ListColumn listColumn(Context& context, const QString& languageCode, bool withExample);

// Where one language's words come from: the word file's columns a code picks (none for a code
// outside "1" to "8") and the language's heading, found once for a whole list.
struct LanguageSource {
  bool picked = false;
  tables::FieldRef word;
  tables::FieldRef example;
  QString heading;
};
LanguageSource languageSource(Context& context, const QString& languageCode);
// The current record's words from a source.
ListColumn listColumn(const LanguageSource& source, bool withExample);

class VocabularyListReport : public report::ReportWindowManager {
  Q_OBJECT

 protected:
  // headings: the column headings after "NO", as (x, y, text source).
  struct Heading {
    int x;
    int y;
    const QString* text;
  };
  VocabularyListReport(Context& context, const QString& procedureName, std::initializer_list<Heading> headings);

  void openTables() override;
  void fetchHeaderRecords() override;
  void openReport() override;

  int lineCounter_ = 0;
  // The home, learn and third language of the list, found when the report opens; only their
  // columns (and, with examples, their examples) are read of each word.
  LanguageSource home_, learn_, third_;
  bool readsThird_ = true;
  bool readsExamples_ = false;

 private:
  QString dateStamp_;
};

}  // namespace lexo::vocabulary
