// Runs an outside program (the video player, the slide show) on one of the course's files and
// waits until it ends.
//
// What must stay true: the program is started directly with the file as its one argument, never
// through a shell, so no blank, quote or sign in a stored file name can become a command.  A
// blank program runs nothing and tells the learner so; a file name that would leave the data
// folder runs nothing either.  The wait keeps the event loop running: other windows go on
// working, and only the window that asked is disabled until the program has ended.
#pragma once

#include "platform/errors/GlobalErrors.h"

#include <QString>

class QWidget;

namespace lexo::external {

enum class Outcome {
  Finished,    // the program ran and has ended
  NoProgram,   // the program was blank: nothing ran
  FileRefused, // the file name left the data folder: nothing ran
  NotStarted,  // the program could not be started
};

// The program's argument: the file's program path (drive letter, ":\ZVQ_Main\...") as a path
// on this machine; empty when the path is refused.
QString localArgument(const QString& programPathOfFile);

// Starts program (a program on this machine: a path or a name found on the search path) with
// the file as its argument and returns when it has ended.  Every outcome but Finished is shown
// through GlobalErrors with status (its %File is the file's program path).  waiting, when
// given, is disabled while the program runs.
Outcome runAndWait(const QString& program, const QString& programPathOfFile, QWidget* waiting, ErrorStatus status);

// True while runAndWait waits for a program (a window should not close under it).
bool isWaiting();

}  // namespace lexo::external
