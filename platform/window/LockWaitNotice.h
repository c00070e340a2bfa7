// The notice shown while a table file that another user holds is waited for: it names the
// file, shows how long the wait may last, keeps every window painted, and lets the learner stop
// waiting.  While it shows, it is the only window that takes input.
#pragma once

namespace lexo::window {

// Installs the notice as the table layer's lock-wait presenter (once; later calls do nothing).
void installLockWaitNotice();

}  // namespace lexo::window
