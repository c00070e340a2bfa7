// The font configuration is read on a second thread while the program sets itself up.
//
// Why: the system's font library reads its configuration and its list of fonts once per process,
// at the first text that is measured, and that is the largest single piece of a start-up (more
// than the application object, the tables and the first window together).  Nothing the program
// does before its first window needs it, so it can run beside them.
//
// What must stay true: the same library call the toolkit makes first is made, once, so the fonts
// found are exactly the ones found without it; the window layer waits for it to end before the
// first window is made, so the toolkit finds it done rather than doing it again; a program that
// never starts it, or a platform without that library, behaves as before; the thread has ended
// before the program does.
#pragma once

namespace lexo::window {

// Starts the read (at most once); call first thing in main(), before the application object.
void startFontWarmUp();

// Waits until the read has ended; cheap once it has.  Called by the window layer before a window
// is made.
void waitForFontWarmUp();

}  // namespace lexo::window
