// The games' tick and beep: the program's beep (platform/window/Beep.h), a short tone through the
// sound device that is counted and never cuts off a word being spoken.
#pragma once

namespace lexo::games {

void gameBeep();

}  // namespace lexo::games
