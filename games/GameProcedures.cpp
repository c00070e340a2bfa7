#include "GameProcedures.h"

namespace lexo::games {

void registerGameProcedures() {}

}  // namespace lexo::games
