// The own note printed into its PDF file for mailing, without the output choice; called by
// Mailbox on its context for the note My_Own_Notes handed over (SelectedNote).  A note that is
// not there any more prints nothing and sets GLO:NotPrinted.
#pragma once

#include "common/ProcedureNames.h"
#include "Print_StudentNote.h"

namespace lexo::grammar {

class Print_StudentMailNote : public StudentNoteReport {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Print_StudentMailNote;
  explicit Print_StudentMailNote(Context& context);
  int Kill() override;
};

void registerPrint_StudentMailNote();

}  // namespace lexo::grammar
