// The tool's start-up and shutdown around its frame.
//
// Start-up, in order: the error manager, the INI file of this build in the start folder, the
// first context's dictionary, the registration of the six tables (once per process).  Shutdown,
// after the frame has returned: a recording still running is finished into its file, the sound
// playing is stopped, and the INI file is written and closed.
#pragma once

#include <functional>

namespace lexo::translater {

// Runs start-up, the frame procedure and shutdown; returns the process exit code.
int runProgram(const std::function<void()>& mainProcedure);

void startUp();
void shutDown();

}  // namespace lexo::translater
