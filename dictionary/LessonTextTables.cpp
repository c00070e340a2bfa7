#include "LessonTextTables.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
