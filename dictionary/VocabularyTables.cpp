#include "VocabularyTables.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
