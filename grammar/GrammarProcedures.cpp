/*
 * Brings the registration of the grammar windows together in one call, which runs each window's
 * own register function in turn.
 */
#include "GrammarProcedures.h"

#include "HybridPopups.h"
#include "Hybrido_Stu.h"
#include "MNU_Grammar.h"
#include "PrintGrammar.h"
#include "StrukturUbungenStudent.h"
#include "UpdateMyNotes.h"

namespace lexo::grammar {

void registerGrammarProcedures() {
  registerMNU_Grammar();
  registerPrintGrammar();
  registerUpdateMyNotes();
  registerHybrido_Stu();
  registerHybridPopups();
  registerStrukturUbungenStudent();
}

}  // namespace lexo::grammar
