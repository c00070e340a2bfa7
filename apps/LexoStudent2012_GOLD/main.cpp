// The learner's program: start-up, the frame (which logs the learner on), shutdown.
#include "apps/ExitOnFirstWindow.h"
#include "books/BookProcedures.h"
#include "exercises/ExerciseProcedures.h"
#include "platform/window/Procedures.h"
#include "shell/ProgramStart.h"
#include "shell/ShellProcedures.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  lexo::exitOnFirstWindowIfAsked();  // for the start-up benchmark only
  QApplication::setApplicationName(QStringLiteral("LexoStudent2012_GOLD"));
  lexo::shell::registerShellProcedures();
  lexo::books::registerBookProcedures();
  lexo::vocabulary::registerVocabularyProcedures();
  lexo::exercises::registerExerciseProcedures();
  return lexo::shell::runProgram([] {
    lexo::Context& first = lexo::Context::mainContext();
    first.GlobalResponse = lexo::procedures::call(first, QStringLiteral("Main"));
  });
}
