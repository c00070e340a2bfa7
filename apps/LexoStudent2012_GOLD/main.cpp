// The learner's program: start-up, the frame (which logs the learner on), shutdown.
#include "apps/ExitOnFirstWindow.h"
#include "platform/window/FontWarmUp.h"
#include "platform/process/HeapTuning.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"

#include <QApplication>

int main(int argc, char** argv) {
  lexo::process::growHeapForStart();  // before any thread: the heap of a start in one piece
  lexo::window::startFontWarmUp();  // beside everything up to the first window
  lexo::process::fillHeapForStart();
  QApplication app(argc, argv);
  const lexo::window::FontWarmUpUsesToolkit fontList;  // the fonts' list made beside the set-up too
  lexo::exitOnFirstWindowIfAsked();  // for the start-up benchmark only
  const lexo::common::Program& program = lexo::student::program();
  QApplication::setApplicationName(QLatin1String(program.name));
  lexo::student::registerProcedures();
  return lexo::common::runProgram(program);
}
