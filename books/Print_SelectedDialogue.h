// The dialogue printed: a heading on every page, the title block, every line with its picture,
// speakers and texts in the learn language (and on request the home language), and after the
// last line the lesson's dialogue vocabulary.  Called by the dialogue reader's print button,
// which sets the print-language choice GLO:Languages ("L" learn, "B" both, "H" names only).
//
// What must stay true: the report binds the word list to the lesson's phrase file and the question
// set to the lesson's dialogue questions, and those bindings stay after it ends; the vocabulary
// follows the line with the highest number, gaps in the numbering included.
#pragma once

#include "common/ProcedureNames.h"
#include "BookReport.h"

namespace lexo::books {

class Print_SelectedDialogue : public BookReport {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Print_SelectedDialogue;
  explicit Print_SelectedDialogue(Context& context);

 protected:
  void openTables() override;
  void fetchHeaderRecords() override;
  void takeRecord() override;

 private:
  int highestLine_ = 0;
  bool titlePrinted_ = false;
  // The picture frames: the lesson's (one for all lines) and the line's, each "R" or "S".
  QString lessonPicture_, linePicture_;
  bool lessonSideways_ = false, lineSideways_ = false;
};

void registerPrint_SelectedDialogue();

}  // namespace lexo::books
