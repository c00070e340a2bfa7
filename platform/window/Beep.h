// The program's beep, the one sound a window makes when a key does nothing or a countdown ticks.
//
// The desktop bell is silent on most Linux desktops, so the beep is a short tone of the program's
// own played through the sound device, as every other sound of the program is.
//
// What must stay true:
// - Every beep is counted, so a test (or a support person) can tell that it sounded even where the
//   machine has no speaker or no sound device.
// - A beep never cuts off a sound that is playing (a word being spoken) and never sounds into a
//   recording: it is then only counted.
// - The tone is written once per run into a private temporary folder, never into the data tree, and
//   the folder is removed when the application object goes; a tone that cannot be written or played
//   leaves the counted beep.
#pragma once

#include <QString>

namespace lexo {

void beep();
// How many beeps sounded since the program started.
int beepCount();
// The tone's file, written on first use; empty when it cannot be written.
QString beepToneFile();

}  // namespace lexo
