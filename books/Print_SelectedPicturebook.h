// The picture book printed: the lesson picture, every word of the picture book with its own small
// picture, and, when the book asks for it, the lesson's comprehension questions with their answers
// in random rows.  Called by the picture book's print button and by the vocabulary trainer when
// its word list is the picture book's ("P").
//
// What must stay true: the report uses the word list and question set its caller bound and binds
// none itself; the book is printed once, from the first row of the pass; the first page number is
// GLO:ReportPageNo (1 when it holds none), which is set back to 1 when the report ends.
#pragma once

#include "common/ProcedureNames.h"
#include "BookReport.h"

namespace lexo::books {

class Print_SelectedPicturebook : public BookReport {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Print_SelectedPicturebook;
  explicit Print_SelectedPicturebook(Context& context);

  int Kill() override;

 protected:
  void fetchHeaderRecords() override;
  void takeRecord() override;

 private:
  void printWords();
  void printQuestions();

  bool printed_ = false;
  QString lessonPicture_;
  bool lessonSideways_ = false;
};

void registerPrint_SelectedPicturebook();

}  // namespace lexo::books
