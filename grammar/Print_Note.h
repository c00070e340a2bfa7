// The report of one teacher note ("Lexo_Teacher_Notes Report"): its title and number, then its
// general text.  Started by the teacher-notes window's "Print Note" for the note selected then.
#pragma once

#include "common/ProcedureNames.h"
#include "NoteReport.h"

namespace lexo::grammar {

class Print_Note : public NoteReport {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Print_Note;
  explicit Print_Note(Context& context);

 protected:
  void openTables() override;
  void fetchHeaderRecords() override;
};

void registerPrint_Note();

}  // namespace lexo::grammar
