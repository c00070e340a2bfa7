// The one start-up of both programs, in the order that matters: the heap is grown and the font
// list's thread started before any other thread or the application object exists, the heap is
// filled beside that thread, then the application object, the font list's use of the toolkit,
// and the start-up benchmark's early end (when asked).  The program names itself after it.
//
// What must stay true: nothing runs before StartUp is made; its members are made in the order
// they are declared, so the heap steps come first and the application object lives until main
// returns.
#pragma once

#include "platform/process/HeapTuning.h"
#include "platform/window/FirstExpose.h"
#include "platform/window/FontWarmUp.h"

#include <QApplication>
#include <cstdlib>

namespace lexo {

class StartUp {
 public:
  StartUp(int& argc, char** argv) : app_(argc, argv) {
    // For the start-up benchmark only: the end at the first window prints nothing and skips all
    // teardown, so the time measured is start to first window and nothing after it.
    if (qEnvironmentVariableIsSet("LEXO_EXIT_ON_FIRST_WINDOW")) new window::FirstExpose([] { std::_Exit(0); }, &app_);
  }
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

 private:
  struct BeforeTheApplication {
    BeforeTheApplication() {
      process::growHeapForStart();  // before any thread: the heap of a start in one piece
      window::startFontWarmUp();    // beside everything up to the first window
      process::fillHeapForStart();
    }
  };
  BeforeTheApplication before_;
  QApplication app_;
  const window::FontWarmUpUsesToolkit fontList_;  // the fonts' list made beside the set-up too
};

}  // namespace lexo
