// The system's simple beep, the one sound a window makes when a key does nothing.
//
// Every beep is counted, so a test (or a support person) can tell that it sounded even where the
// machine has no speaker or the platform plays nothing.
#pragma once

namespace lexo {

void beep();
// How many beeps sounded since the program started.
int beepCount();

}  // namespace lexo
