// What the three book reports share (the dialogue, the story and the picture book printed): the
// page header naming the lesson, the title block, the page footer, the heading texts in the learn
// language, the vocabulary list after the last line or page, and the printed question list.
//
// What must stay true:
// - A report blanks the home language when it equals the learn language for its own run only:
//   GLO:LanguageHome is never written, so the next lesson's own files, searches and reports keep
//   the learner's home language.
// - The rules (which texts a line, page, word or question prints) are plain functions a test calls
//   without a report; the report classes only put their results into bands.
// - Texts are translated in the learn language through the report's own copy of the look-up, which
//   needs MultiMessage open in the report's context (the base opens it).
#pragma once

#include "common/TextTranslation.h"
#include "platform/report/ReportWindowManager.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace lexo::books {

// ---- Rules, apart from the reports ------------------------------------------------------------

// 1 to 8 for a language code "1" to "8"; 0 for any other code.
int bookLanguageNumber(const QString& code);
// "A" to "H" for 1 to 8.
QChar bookLanguageLetter(int number);
// GLO:Lan1 .. GLO:Lan8 (blank for 0).
QString bookLanguageName(int number);

// The home code a book report prints with: "X" (no home language) when it equals the learn code.
QString reportHomeCode(const QString& home, const QString& learn);

// The texts of one dialogue line as the report prints them.
struct DialogueLineSource {
  QString learnFirst, learnSecond, learnTeacher;  // the line in the learn language
  QString homeFirst, homeSecond, homeTeacher;     // and in the home language
  QString person1, person2;
  int teacherOn = 0;
  QString showPerson;
};
struct DialogueLineTexts {
  QString teacher1, teacher2, say1, say2, lexo1, lexo1B, lexo2, lexo2B;
  bool operator==(const DialogueLineTexts&) const = default;
};
// languages: "L" the learn texts, "B" the learn and the home texts, anything else none;
// homeKnown false (home code "X") fills no home text.  ShowPerson "F" prints the first speaker
// only, "S" the second only, "B" both; a line without a teacher part prints none.
DialogueLineTexts dialogueLineTexts(const QString& languages, bool homeKnown, const DialogueLineSource& line);

// The texts of one story page as the report prints them (same language rules; the page text cut
// to 5000 characters).
struct StoryPageTexts {
  QString teacher1, teacher2, lexo1, lexo2;
  bool operator==(const StoryPageTexts&) const = default;
};
StoryPageTexts storyPageTexts(const QString& languages, bool homeKnown, int teacherOn, const QString& learnStory,
                              const QString& learnTeacher, const QString& homeStory, const QString& homeTeacher);

// The picture book's word line: the word, a blank, its word type in parentheses, two blanks, a
// slash, a blank and the row's word type; the home word with its type (unchanged, so blank, when
// the home code names no language).
QString printedLearnWord(const QString& word, const QString& wordType, const QString& rowWordType);
QString printedHomeWord(const QString& word, const QString& wordType);

// One printed question with its answers in their rows.
struct PrintedQuestion {
  QString question;
  std::array<QString, 4> rows;
  bool operator==(const PrintedQuestion&) const = default;
};
// The question as "number) question"; the rows as the comprehension questions place them (the
// correct one in a drawn row among those in use, "xxxxxxx" alone when there is no correct answer).
// With multiple choice row 1 gets "1) " and rows 2 to 4 "2) " .. "4) " when not blank.
PrintedQuestion printedQuestion(int number, const QString& question, const std::array<QString, 4>& answers,
                                bool multipleChoice);

// ---- The reports ------------------------------------------------------------------------------

// What tells the three reports apart in the family.
struct BookReportKind {
  const common::LookUpCopy& copy;  // the report's procedure and its copy of LookUpMessageText
  const char* lessonType;     // "Dialogue", "Storybook", "Picturebook" (translated)
  const char* titleField;     // the title per learn letter, e.g. "VOH:DIALOGUETITLE"
  const char* subtitleField;  // nullptr: no subtitle
  const char* commentField;   // the teacher's comment per learn letter
  const char* documentTitle;  // the PDF's title
  bool secondPageNumber;      // the story report's bold page number beside the date
};

class BookReport : public report::ReportWindowManager {
  Q_OBJECT

 public:
  // The file name the PDF target offers.
  static constexpr const char* PdfFileName = "DialogTest.pdf";
  // The width every band of these reports is laid out in, in report units.
  static constexpr int PageWidth = 7198;

 protected:
  BookReport(Context& context, const BookReportKind& kind);

  void openTables() override;
  void fetchHeaderRecords() override;
  void openReport() override;

  QString translated(const QString& key);
  // The learn and home language of this run (home 0 when blanked or unknown).
  int learn() const { return learn_; }
  int home() const { return home_; }
  QChar learnLetter() const { return bookLanguageLetter(learn_); }
  QChar homeLetter() const { return bookLanguageLetter(home_); }

  // The title block: the lesson picture on top when given (one for all lines), else the texts
  // only with a grey bar under them.
  report::Band titleBlock(const QString& lessonPicture, bool sideways, bool withVocabularyHeading);
  // The rows of Lexo_Unlimited (file order) whose VOU:StoryDiaLexo is select, under their heading.
  void printVocabulary(const QString& select);
  // Puts a picture into its frame by the frame letter ("R" upright, "S" sideways); any other
  // letter changes nothing.
  static void frame(const QString& letter, const QString& picture, QString& kept, bool& sideways);

  QString lessonHeader_, lessonTypeText_, lessonText_, diaTitle_, diaSubtitle_, diaTeacherComment_;
  QString vocabularyText_, learnLanText_, homeLanText_;

 private:
  const BookReportKind kind_;
  int learn_ = 0;
  int home_ = 0;
  QString dateStamp_;
  QString lexoLearn_, lexoHome_;
};

// A program path as the report draws it: the local file, or empty (no picture) when refused.
QString localPicture(const QString& programPath);

// A band of text blocks stacked from the top, each as tall as its wrapped text needs; an empty
// text takes no room.
class StackedBand {
 public:
  explicit StackedBand(int width) : width_(width) {}
  // A block at x, width w, from the current y, wrapped within the width; answers its top.
  int text(int x, int width, const QString& value, const report::FontSpec& font);
  // A line across the band (or of that length) at the current y, and a little room under it.
  void rule(int x = 0, int length = 0);
  // Room to write by hand where a text is left out: one ruled line, a handwriting line high, for
  // every line the text would take at x, width and font; an empty text takes no room.
  void writingLines(int x, int width, const QString& leftOut, const report::FontSpec& font);
  void gap(int height) { y_ += height; }
  void setY(int y) { y_ = y; }
  int y() const { return y_; }
  // Controls that stand beside the stack (pictures, numbers) without moving it.
  void beside(std::function<void(report::Band&)> add) { blocks_.push_back(std::move(add)); }
  // The finished band, at least minHeight tall.
  report::Band take(int minHeight = 0) const;

 private:
  int width_;
  int y_ = 0;
  std::vector<std::function<void(report::Band&)>> blocks_;
};

}  // namespace lexo::books
