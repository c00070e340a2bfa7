#include "DictionaryTables.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
