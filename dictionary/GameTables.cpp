#include "GameTables.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
