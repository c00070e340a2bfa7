#include "ProgramModule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace lexo {

QFunctionPointer resolveProgramModule(const QString& name, const char* symbol, QString* error) {
  const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  QLibrary module(folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
  // LEXO_MODULE_DIR: the installed modules' folder, relative to the program's.
  if (!folder.isEmpty() && !module.load()) module.setFileName(folder + QStringLiteral("/" LEXO_MODULE_DIR "/") + name);
  const QFunctionPointer entry = module.resolve(symbol);
  if (!entry && error) *error = module.errorString();
  return entry;
}

}  // namespace lexo
