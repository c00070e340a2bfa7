// Procedures by name: each window procedure registers how it is built, and callers call or start
// it by its name.  A name nobody registered shows "Procedure not defined" and answers cancelled,
// so a door whose window is not built yet tells the learner so instead of doing nothing.
#pragma once

#include "WindowManager.h"

#include <QString>
#include <functional>
#include <memory>

namespace lexo::procedures {

using Factory = std::function<std::unique_ptr<WindowManager>(Context&)>;

void define(const QString& name, Factory factory);
bool isDefined(const QString& name);
// Takes a name out again (a test's stand-in for a procedure not built yet).
void undefine(const QString& name);

// Builds the procedure in the context without running it, for a check over every registered
// procedure (which of them are forms, how each opens); nullptr when the name is not defined.
std::unique_ptr<WindowManager> make(Context& context, const QString& name);

// Runs the procedure in the caller's context and waits until its window has closed; the answer
// is also left in the caller's GlobalResponse.
int call(Context& caller, const QString& name);

// Runs the procedure with a new context of its own and returns at once; the procedure and its
// context are freed when its window has closed.  nullptr when the name is not defined or the
// procedure refused to open.
WindowManager* start(const QString& name);

// The started procedures not yet freed (oldest first): a closed window stays listed until its
// Kill has run and it has been freed.
std::vector<WindowManager*> running();

// Closes what the started procedures have called (their forms and message boxes), innermost first,
// so that every nested loop returns; the started windows themselves stay for endAll.  With
// everything the windows called on the other contexts go too, innermost first (the frame, or the
// logon before it), which ends the program the ordinary way.
void closeCalled(bool everything = false);

// Closes every started window, lets each run its Kill, and frees them all while the application
// still exists (a window left to static destruction would be destroyed after it).  Call it where
// no call of a started procedure is still running: the frame's end.
void endAll();

}  // namespace lexo::procedures
