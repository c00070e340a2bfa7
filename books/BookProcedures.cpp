#include "BookProcedures.h"

#include "Print_SelectedDialogue.h"
#include "Print_SelectedPicturebook.h"
#include "Print_SelectedStorybook.h"
#include "StudentDialogueRead.h"
#include "StudentLexoPictureBook.h"
#include "StudentStoryRead.h"
#include "Update_Dialog_Student.h"
#include "Update_Stories_Student.h"

namespace lexo::books {

void registerBookProcedures() {
  registerStudentDialogueRead();
  registerPrint_SelectedDialogue();
  registerPrint_SelectedStorybook();
  registerPrint_SelectedPicturebook();
  registerStudentLexoPictureBook();
  registerStudentStoryRead();
  registerUpdate_Dialog_Student();
  registerUpdate_Stories_Student();
}

}  // namespace lexo::books
