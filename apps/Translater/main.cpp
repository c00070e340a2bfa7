// The translator's tool, built twice from this source: Translater (LEXO_TRANSLATER_FULL 1) and
// TranslaterLite (0), which differ only in the INI file name and in the sizes of some windows.
#include "apps/StartUp.h"
#include "translater/Build.h"
#include "translater/ProgramStart.h"
#include "translater/TranslaterProcedures.h"


#ifndef LEXO_TRANSLATER_FULL
#error "LEXO_TRANSLATER_FULL must say which build this is"
#endif

int main(int argc, char** argv) {
  const lexo::StartUp start(argc, argv);
  const bool full = LEXO_TRANSLATER_FULL != 0;
  QApplication::setApplicationName(full ? QStringLiteral("Translater") : QStringLiteral("TranslaterLite"));
  lexo::translater::setBuild(full ? lexo::translater::Build::Full : lexo::translater::Build::Lite);
  lexo::translater::registerTranslaterProcedures();
  // Every way out (a signal, a lost display, a fatal message) closes the windows the ordinary way
  // and gives the exit code.
  return lexo::translater::runProgram();
}
