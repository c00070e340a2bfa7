#include "BookProcedures.h"

#include "StudentDialogueRead.h"

namespace lexo::books {

void registerBookProcedures() { registerStudentDialogueRead(); }

}  // namespace lexo::books
