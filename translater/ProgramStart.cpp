#include "ProgramStart.h"

#include "Build.h"
#include "Dictionary.h"
#include "RecordSound.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/process/HeapTuning.h"
#include "platform/window/LazyStyleIcons.h"

namespace lexo::translater {

void startUp() {
  // The menu bar's and tool bar's extension buttons would read their icons (and load every image
  // plugin) before the first window is painted.
  window::installLazyStyleIcons();
  process::keepFreedHeap();  // a closed window's memory serves the next one
  (void)GlobalErrors();
  openIniManager(paths::startFolder() + QLatin1Char('/') + iniFileName());
  installContextHooks();
  DctInit(Context::mainContext());
  registerTables();
}

void shutDown() {
  finishRecording();
  sound::stopPlaying();
  closeIniManager();
}

int runProgram(const std::function<void()>& mainProcedure) {
  startUp();
  if (mainProcedure) mainProcedure();
  shutDown();
  return 0;
}

}  // namespace lexo::translater
