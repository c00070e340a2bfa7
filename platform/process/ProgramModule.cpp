#include "ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace lexo {

QString programModuleFile(const QString& name) {
#ifdef Q_OS_WIN
  return name + QStringLiteral(".dll");
#else
  return name + QStringLiteral(".so");
#endif
}

QStringList programModuleFolders() {
  const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  if (folder.isEmpty()) return {};
  // LEXO_MODULE_DIR: the installed modules' folder, relative to the program's.
  return {folder, QDir::cleanPath(folder + QStringLiteral("/" LEXO_MODULE_DIR))};
}

QFunctionPointer resolveProgramModule(const QString& name, const char* symbol, QString* error) {
  const QString file = programModuleFile(name);
  const QStringList folders = programModuleFolders();
  if (folders.isEmpty()) {
    // No program around it: the system's own search for the library.
    QLibrary module(name);
    const QFunctionPointer entry = module.resolve(symbol);
    if (!entry && error) *error = module.errorString();
    return entry;
  }
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(file);
    if (!QFileInfo(path).isFile()) continue;
    // The first folder that holds the module decides: a broken copy there is reported as such.
    QLibrary module(path);
    const QFunctionPointer entry = module.resolve(symbol);
    if (!entry && error) *error = module.errorString();
    return entry;
  }
  if (error) {
    QStringList shown;
    for (const QString& folder : folders) shown << QDir::toNativeSeparators(folder);
    *error = QStringLiteral("%1 was looked for in %2 and found in neither")
                 .arg(file, shown.join(QStringLiteral(" and ")));
  }
  return nullptr;
}

}  // namespace lexo
