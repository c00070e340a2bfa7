// Registers every window procedure of the grammar tutor and the notes under its name.
#pragma once

namespace lexo::grammar {

void registerGrammarProcedures();

}  // namespace lexo::grammar
