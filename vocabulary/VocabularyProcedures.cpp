#include "VocabularyProcedures.h"

#include "LexoTutor_Student_New.h"

namespace lexo::vocabulary {

void registerVocabularyProcedures() { registerLexoTutor_Student_New(); }

}  // namespace lexo::vocabulary
