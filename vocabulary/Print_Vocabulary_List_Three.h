// The lesson's words in the home, learn and third language, one line per word under the page
// header naming the lesson.  Called by the trainer's print button; started by the dialogue
// reader's "Print Vocabulary".
#pragma once

#include "common/ProcedureNames.h"
#include "VocabularyListReport.h"

namespace lexo::vocabulary {

class Print_Vocabulary_List_Three : public VocabularyListReport {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Print_Vocabulary_List_Three;
  explicit Print_Vocabulary_List_Three(Context& context);

 protected:
  void takeRecord() override;

 private:
  QString LEXO1, LEXO2, LEXO3;
  QString HEADER1, HEADER2, HEADER3;
  report::Band detail_;
};

void registerPrint_Vocabulary_List_Three();

}  // namespace lexo::vocabulary
