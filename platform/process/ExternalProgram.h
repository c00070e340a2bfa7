// Runs an outside program (the video player, the slide show) on one of the course's files and
// waits until it ends.
//
// What must stay true: the program is started directly, never through a shell, so no blank,
// quote or sign in a stored file name can become a command.  The stored command line is split into
// the program and its arguments as a shell would split it (quotes keep blanks, nothing else is
// read), and the file is always the last argument, whole.  A
// blank program runs nothing and tells the learner so; a file name that would leave the data
// folder runs nothing either, nor does a file that is not there (the learner is told its name,
// since a player handed a missing file may end without a word).  The wait keeps the event loop running: other windows go on
// working, and only the window that asked is disabled until the program has ended.
#pragma once

#include "platform/errors/GlobalErrors.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace lexo::external {

// The message that names a file that is not there (defined on its first use).
inline constexpr int MediaFileNotFoundMessage = 114;
// How a message names the program of the program links (%Message), never by its path.
inline constexpr const char* LinkedProgram = "program set up in the program links";

enum class Outcome {
  Finished,    // the program ran and has ended
  NoProgram,   // the program was blank: nothing ran
  FileRefused, // the file name left the data folder: nothing ran
  FileMissing, // the file is not there: nothing ran
  NotStarted,  // the program could not be started
};

// The program's argument: the file's program path (drive letter, ":\ZVQ_Main\...") as a path
// on this machine; empty when the path is refused.
QString localArgument(const QString& programPathOfFile);

// Starts program (a program on this machine: a path or a name found on the search path) with
// the file as its argument and returns when it has ended.  Every outcome but Finished is shown
// through GlobalErrors with status (its %File is the file's program path, %Message the words
// LinkedProgram).  waiting, when
// given, is disabled while the program runs.
Outcome runAndWait(const QString& program, const QString& programPathOfFile, QWidget* waiting, ErrorStatus status);

// True while runAndWait waits for a program (a window should not close under it).
bool isWaiting();

// A stored command line as program and arguments: double quotes keep blanks inside one argument
// and are taken off; nothing else in it is read.  A line that as a whole names an existing file is that program
// alone (a path with blanks stored without quotes).
QStringList splitCommandLine(const QString& commandLine);

// Starts program with arguments without waiting for it.  When it cannot start, the learner is
// told at once (false); when it ends with an error later, the learner is told then.  The learner
// is told what did not happen, never the program's path or what it wrote to its error output
// (that goes to the log).
bool startWatched(const QString& program, const QStringList& arguments, ErrorStatus status);

}  // namespace lexo::external
