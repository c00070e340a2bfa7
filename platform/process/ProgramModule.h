// The program's own modules (sound devices, PDF document information, mail transport, table
// encryption): loaded on first use, so the program starts without the libraries behind them.
//
// What must stay true: a module that cannot be had is explained so a person can put it right:
// the reason names the module's file and every folder it was looked for in, or, where the file
// is there but does not load, the loader's own reason.
#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

namespace lexo {

// The module's file name on this system ("lexo_crypto.so" for "lexo_crypto").
QString programModuleFile(const QString& name);
// The folders a module is looked for in, in order: the program's own folder (the build), then
// the installed library folder relative to it.
QStringList programModuleFolders();

// The entry `symbol` of the module `name`, from the first of programModuleFolders() that holds
// it. Null, with the reason in `error`, when it cannot be loaded.
QFunctionPointer resolveProgramModule(const QString& name, const char* symbol, QString* error = nullptr);

}  // namespace lexo
