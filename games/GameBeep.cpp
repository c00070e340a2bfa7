/*
 * Forwards to the program's beep, keeping games off the platform header.
 */
#include "GameBeep.h"

#include "platform/window/Beep.h"

namespace lexo::games {

void gameBeep() { beep(); }

}  // namespace lexo::games
