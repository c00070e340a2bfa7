#include "SoundTables.h"

namespace lexo::dictionary {}  // namespace lexo::dictionary
