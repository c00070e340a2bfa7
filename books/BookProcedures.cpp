#include "BookProcedures.h"

#include "Print_SelectedDialogue.h"
#include "Print_SelectedPicturebook.h"
#include "Print_SelectedStorybook.h"
#include "StudentDialogueRead.h"
#include "StudentLexoPictureBook.h"

namespace lexo::books {

void registerBookProcedures() {
  registerStudentDialogueRead();
  registerPrint_SelectedDialogue();
  registerPrint_SelectedStorybook();
  registerPrint_SelectedPicturebook();
  registerStudentLexoPictureBook();
}

}  // namespace lexo::books
