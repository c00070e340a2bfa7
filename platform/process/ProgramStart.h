// One start and one end for both programs (and the benchmarks that run them): the steps they
// share, in the one order they run in, with what differs between them given as the program's own
// parts.
//
// Start, in order: the standard icons made on first use, the heap's settings, the error manager,
// the program's INI file in the start folder, the program's dictionary (its context hooks and the
// first context's managers), its tables registered in its own order (once per process), then what
// the program keeps beside them.  The run: while an EndOnRequest lives, the first procedure on the
// first context (or the frame given in its place), then every procedure still running ended while
// the application object exists.  End, in order: a recording still running finished into its
// file, the program's own end, the sound playing stopped, the INI file written and closed.
//
// What must stay true: the error manager exists before anything can report, the INI file is open
// before the dictionary reads it, and the tables are registered before the first procedure opens
// one; the exit code is the run's own (0, or 3 after a fatal message), so a program's main can
// return it as it stands.
#pragma once

#include <QString>
#include <functional>

namespace lexo::process {

// What one program brings to the start and end.
struct ProgramParts {
  QString iniFileName;                    // in the start folder
  QString firstProcedure;                 // called on the first context
  std::function<void()> openDictionary;   // context hooks and the first context's managers
  std::function<void()> registerTables;   // the program's tables in its order, once per process
  std::function<void()> finishRecording;  // a take still running kept in its file
  std::function<void()> startOwn = {};    // what the program keeps beside the tables, if anything
  std::function<void()> endOwn = {};      // and lets go of at its end
};

// Runs the start, the first procedure (or frame in its place) and the end; returns the process
// exit code.  Meanwhile every way out (a signal, a lost display, a fatal message) ends the program
// as its Exit does.
int runProgram(const ProgramParts& program, const std::function<void()>& frame = {});

// The steps on their own, for tests.
void startProgram(const ProgramParts& program);
void endProgram(const ProgramParts& program);

}  // namespace lexo::process
