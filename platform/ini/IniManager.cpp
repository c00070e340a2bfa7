/*
 * Keeps one IniFile in a function-local static, made by openIniManager or by the first INIMgr
 * call.
 */
#include "IniManager.h"

#include "platform/paths/DataPaths.h"

#include <QCoreApplication>
#include <memory>

namespace lexo {

namespace {
std::unique_ptr<IniFile>& holder() {
  static std::unique_ptr<IniFile> ini;
  return ini;
}
}  // namespace

void openIniManager(const QString& path) { holder() = std::make_unique<IniFile>(path); }
// References handed out by INIMgr() end here, and a later call opens the default file.
void closeIniManager() { holder().reset(); }
bool iniManagerIsOpen() { return holder() != nullptr; }

IniFile& INIMgr() {
  if (!holder()) {
    const QString name = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Lexo") : QCoreApplication::applicationName();
    openIniManager(paths::startFolder() + QLatin1Char('/') + name + QStringLiteral(".INI"));
  }
  return *holder();
}

}  // namespace lexo
