#include "BookTables.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
