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

}  // namespace lexo::procedures
