/*
 * Calls four registration functions from one place, so a single call at start-up is enough to
 * register them.
 */
#include "BookProcedures.h"

#include "StudentDialogueRead.h"
#include "StudentStoryRead.h"
#include "Update_Dialog_Student.h"
#include "Update_Stories_Student.h"

namespace lexo::books {

void registerBookProcedures() {
  registerStudentDialogueRead();
  registerStudentStoryRead();
  registerUpdate_Dialog_Student();
  registerUpdate_Stories_Student();
}

}  // namespace lexo::books
