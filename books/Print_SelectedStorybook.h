// The story printed page by page: the heading on every page, the title block, every page with
// its picture and its text in the learn language (and on request the home language), and after
// the last page the lesson's story vocabulary.  Called by the story reader's print button.
//
// What must stay true: as the dialogue report, on the story's own tables: the word list is bound
// to the lesson's phrase file and the question set to the lesson's story questions, and those
// bindings stay after it ends; the footer carries the page number a second time beside the date.
#pragma once

#include "common/ProcedureNames.h"
#include "BookReport.h"

namespace lexo::books {

class Print_SelectedStorybook : public BookReport {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Print_SelectedStorybook;
  explicit Print_SelectedStorybook(Context& context);

 protected:
  void openTables() override;
  void fetchHeaderRecords() override;
  void takeRecord() override;

 private:
  int highestPage_ = 0;
  bool titlePrinted_ = false;
  QString lessonPicture_, pagePicture_;
  bool lessonSideways_ = false, pageSideways_ = false;
};

void registerPrint_SelectedStorybook();

}  // namespace lexo::books
