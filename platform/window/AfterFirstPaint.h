// Show first, fill after: work a window's first paint does not need (lists, pictures, table
// reads) runs once the window has been painted, in the next idle turns of the event loop, one
// fill per turn in the order they were given (the order a learner looks).
//
// What must stay true: the learner never acts on a half-filled window.  A fill runs after the
// first paint of the window (its backing store flushed), but the moment any input reaches the
// window or a control in it (a click, a key, the wheel) every fill still waiting runs first, so
// the input finds the window as it would have been had everything been filled before showing.
// Code that needs the filled window at once (a test reading a list, a button handler of another
// window) calls fillNow.  A window destroyed before its first paint drops its fills.
#pragma once

#include <QWidget>
#include <functional>

namespace lexo::window {

// Runs fill after the window's first paint (or before the first input reaches it, whichever
// comes first).  Fills given after the first paint run in the next idle turn.
void afterFirstPaint(QWidget* window, std::function<void()> fill);
// Whether fills of that window are still waiting.
bool fillPending(const QWidget* window);
// Runs the fills of that window still waiting, now.
void fillNow(QWidget* window);

}  // namespace lexo::window
