#include "GameProcedures.h"

#include "Snakes.h"

namespace lexo::games {

void registerGameProcedures() {
  registerSnakes();
}

}  // namespace lexo::games
