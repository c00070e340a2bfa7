#include "GrammarProcedures.h"

#include "HybridPopups.h"
#include "Hybrido_Stu.h"
#include "MNU_Grammar.h"
#include "PrintGrammar.h"
#include "StrukturUbungenStudent.h"
#include "UpdateMyNotes.h"
#include "LessonThemeNotes.h"
#include "LessonThemeNotes_Update.h"
#include "Mailbox.h"
#include "My_Own_Notes.h"
#include "Print_Note.h"
#include "Print_StudentMailNote.h"
#include "Print_StudentNote.h"
#include "Update_Notes_Own.h"
#include "ViewImageLarge2.h"

namespace lexo::grammar {

void registerGrammarProcedures() {
  registerMNU_Grammar();
  registerPrintGrammar();
  registerUpdateMyNotes();
  registerHybrido_Stu();
  registerHybridPopups();
  registerStrukturUbungenStudent();
  registerLessonThemeNotes();
  registerLessonThemeNotes_Update();
  registerViewImageLarge2();
  registerPrint_Note();
  registerMy_Own_Notes();
  registerUpdate_Notes_Own();
  registerPrint_StudentNote();
  registerPrint_StudentMailNote();
  registerMailbox();
}

}  // namespace lexo::grammar
