/*
 * Gathers the vocabulary windows' separate registration functions into one call, so a caller needs
 * none of their headers.
 */
#include "VocabularyProcedures.h"

#include "LexoTutor_Student_New.h"
#include "My_Own_Vocab.h"
#include "Vocab_Own_Update.h"
#include "Print_Vocabulary_List_OWN.h"
#include "PrintWithExample.h"
#include "Print_Vocabulary_List_Three.h"
#include "FlashCardsViewLexo.h"
#include "Do_Test_New.h"

namespace lexo::vocabulary {

// Runs before procedures::start looks for one of these windows by name; the test fixtures call it
// in every SetUp, so repeated registration has to stay harmless.
void registerVocabularyProcedures() {
  registerLexoTutor_Student_New();
  registerPrint_Vocabulary_List_Three();
  registerPrintWithExample();
  registerMy_Own_Vocab();
  registerVocab_Own_Update();
  registerPrint_Vocabulary_List_OWN();
  registerFlashCardsViewLexo();
  registerDo_Test_New();
}

}  // namespace lexo::vocabulary
