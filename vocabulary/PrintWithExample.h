// The lesson's words in the home and the learn language, each with its example, one block per
// word under the page header naming the lesson.
#pragma once

#include "common/ProcedureNames.h"
#include "VocabularyListReport.h"

namespace lexo::vocabulary {

class PrintWithExample : public VocabularyListReport {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::PrintWithExample;
  explicit PrintWithExample(Context& context);

 protected:
  void takeRecord() override;

 private:
  QString LEXO1, LEXO2;
  QString HEADER1, HEADER2;
  QString LEXO1SAMPLE, LEXO2SAMPLE;
  report::Band detail_;
};

void registerPrintWithExample();

}  // namespace lexo::vocabulary
