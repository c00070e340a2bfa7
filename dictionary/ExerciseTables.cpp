#include "ExerciseTables.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
