// The program's one INI file, shared by every window: the main program opens it at start and
// closes it at the end; windows read and write their positions through it.
#pragma once

#include "IniFile.h"

#include <QString>

namespace lexo {

// Opens the INI file at path (replacing an open one).
void openIniManager(const QString& path);
void closeIniManager();
// The open INI file; when none was opened, one named after the application in the start folder.
IniFile& INIMgr();
bool iniManagerIsOpen();

}  // namespace lexo
