// The program's own modules (sound devices, PDF document information, mail transport): loaded on
// first use, so the program starts without the libraries behind them.
#pragma once

#include <QFunctionPointer>
#include <QString>

namespace lexo {

// The entry `symbol` of the module `name`: beside the program in the build, in the installed
// library folder once installed. Null, with the reason in `error`, when it cannot be loaded.
QFunctionPointer resolveProgramModule(const QString& name, const char* symbol, QString* error = nullptr);

}  // namespace lexo
