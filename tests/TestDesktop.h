// The desktop a test run shows its windows on: by default none (the offscreen platform); with
// LEXO_TEST_DESKTOP=<name> (openbox, xfwm4, weston, mutter) one of the private desktops
// scripts/test starts for the run, each at 1366x768, named in LEXO_TEST_DESKTOP_<NAME> as the
// environment a program shows its windows there with ("QT_QPA_PLATFORM=xcb DISPLAY=:5").
//
// What must stay true: a run asked for a desktop that is not there does not fall back to another
// platform; it fails and says why (scripts/test's reason where it gave one).
#pragma once

#include <QString>

namespace lexo::test {

// Called before the application is made: takes the named desktop's platform and display into this
// process's environment.  False with the reason in why when it is named but not running.
bool enterTestDesktop(QString* why);

// The desktop named for this run ("openbox", ...), or empty on the offscreen platform.
QString testDesktop();

}  // namespace lexo::test
