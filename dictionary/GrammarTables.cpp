#include "GrammarTables.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
