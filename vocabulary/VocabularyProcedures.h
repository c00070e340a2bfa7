// Registers every window procedure of the vocabulary trainer under its name.
#pragma once

namespace lexo::vocabulary {

void registerVocabularyProcedures();

}  // namespace lexo::vocabulary
