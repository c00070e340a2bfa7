// The learner's program: start-up, the frame (which logs the learner on), shutdown.
#include "apps/StartUp.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"

int main(int argc, char** argv) {
  const lexo::StartUp start(argc, argv);
  const lexo::common::Program& program = lexo::student::program();
  QApplication::setApplicationName(QLatin1String(program.name));
  lexo::student::registerProcedures();
  return lexo::common::runProgram(program);
}
