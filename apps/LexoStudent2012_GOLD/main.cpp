// The learner's program.
#include "shell/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("LexoStudent2012_GOLD"));
  return lexo::shell::runProgram({});
}
