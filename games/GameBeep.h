// The games' tick and beep: the system's simple beep (counted, see platform/window/Beep.h) and,
// because the desktop bell is silent on most Linux desktops, a short tone of the program's own
// through the one player, so a countdown is heard.
//
// What must stay true: the tone is written once per run into a private temporary folder, never
// into the learner's data tree; a tone that cannot be written or played leaves the counted beep.
#pragma once

namespace lexo::games {

void gameBeep();

}  // namespace lexo::games
