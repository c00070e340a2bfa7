// "Lexo_WordType1 Report": the grammar text of the current grammar topic, with every other topic
// of the same title, in title order (A4).
//
// What must stay true: the topic is the record in the caller's buffer when the report is called;
// the grammar text is rich text and prints with its formatting, wrapped, across pages.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/report/ReportWindowManager.h"

namespace lexo::grammar {

class PrintGrammar : public report::ReportWindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::PrintGrammar;
  explicit PrintGrammar(Context& context);

 protected:
  void openTables() override;
  void fetchHeaderRecords() override;
  void openReport() override;
  void takeRecord() override;

 private:
  QString title_;
  QString dateStamp_;
  QString grammar_;
  report::Band detail_;
};

void registerPrintGrammar();

}  // namespace lexo::grammar
