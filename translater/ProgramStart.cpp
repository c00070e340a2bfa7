/*
 * Describes the tool to the shared process start and end: parts() builds the same set of names and
 * callbacks for start-up, shutdown and a whole run, and its dictionary step installs the context
 * hooks before DctInit gets the main context.
 */
#include "ProgramStart.h"

#include "Build.h"
#include "Dictionary.h"
#include "RecordSound.h"
#include "platform/process/ProgramStart.h"

namespace lexo::translater {

namespace {

process::ProgramParts parts() {
  return {
      .iniFileName = iniFileName(),
      .firstProcedure = QStringLiteral("Main"),
      .openDictionary =
          [] {
            installContextHooks();
            DctInit(Context::mainContext());
          },
      .registerTables = [] { registerTables(); },
      .finishRecording = finishRecording,
  };
}

}  // namespace

void startUp() { process::startProgram(parts()); }

void shutDown() { process::endProgram(parts()); }

int runProgram(const std::function<void()>& mainProcedure) { return process::runProgram(parts(), mainProcedure); }

}  // namespace lexo::translater
