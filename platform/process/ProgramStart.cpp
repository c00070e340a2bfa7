#include "platform/process/ProgramStart.h"

#include "platform/context/Context.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/process/HeapTuning.h"
#include "platform/process/ProgramEnd.h"
#include "platform/sound/Sound.h"
#include "platform/window/LazyStyleIcons.h"
#include "platform/window/Procedures.h"

namespace lexo::process {

void startProgram(const ProgramParts& program) {
  // The menu bars' and tool bars' extension buttons would read their icons (and load every image
  // plugin) before the first window is painted.
  window::installLazyStyleIcons();
  keepFreedHeap();  // a closed window's memory serves the next one
  (void)GlobalErrors();
  openIniManager(paths::startFolder() + QLatin1Char('/') + program.iniFileName);
  program.openDictionary();
  program.registerTables();
  if (program.startOwn) program.startOwn();
}

void endProgram(const ProgramParts& program) {
  program.finishRecording();
  if (program.endOwn) program.endOwn();
  sound::stopPlaying();
  closeIniManager();
}

int runProgram(const ProgramParts& program, const std::function<void()>& frame) {
  startProgram(program);
  {
    EndOnRequest endOnRequest;
    if (frame) {
      frame();
    } else {
      Context& first = Context::mainContext();
      first.GlobalResponse = procedures::call(first, program.firstProcedure);
    }
    // Whatever way the frame ended, nothing started outlives the application object.
    procedures::endAll();
  }
  endProgram(program);
  return programEnd::exitCode();
}

}  // namespace lexo::process
