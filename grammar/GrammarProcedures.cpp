#include "GrammarProcedures.h"

namespace lexo::grammar {

void registerGrammarProcedures() {}

}  // namespace lexo::grammar
