// The tool's parts of the one start and end (platform/process/ProgramStart.h): the INI file of
// this build in the start folder, the tool's dictionary and its six tables in its order.  At the
// end a recording still running is finished into its file and the sound switch is off.
#pragma once

#include <functional>

namespace lexo::translater {

// Runs start-up, the frame procedure (or mainProcedure in its place) and shutdown; returns the
// process exit code: 0, or 3 after a fatal message.  Meanwhile every way out ends the tool as its
// Exit does.
int runProgram(const std::function<void()>& mainProcedure = {});

// The steps on their own, for tests.
void startUp();
void shutDown();

}  // namespace lexo::translater
