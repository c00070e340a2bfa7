#include "SubThemeTable.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
