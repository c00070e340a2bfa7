// The one place where the program's drive-letter paths become folders on this machine.
//
// The program builds paths as a drive letter, ":\ZVQ_Main" and a folder and file name with
// backslashes.  Drive X maps to the folder named by the environment variable LEXO_DRIVE_X; a
// drive without one maps to the folder the program was started in.  A path without a drive is
// relative to that start folder.  Each part of the path is matched against what exists without
// regard to letter case, so data written on a case-blind system is found here.  A path that
// would leave its drive's folder ("..", an absolute path inside, a second drive) is refused, and
// so is one that leads out of it by a symbolic link on the way (a link to a file, a folder or a
// name not yet there, outside): nothing is written or created through it.  A link that stays
// inside the drive's folder is followed.
#pragma once

#include <QString>

namespace lexo::paths {

struct Resolved {
  QString localPath;  // empty when refused
  QString error;      // why it was refused
  bool ok() const { return error.isEmpty(); }
};

Resolved resolve(const QString& programPath);

// A file's name as a message shows it: a program path (drive letter or backslashes) as the path
// on this machine, since "C:\ZVQ_Main\..." means nothing to a learner on a system without drives;
// any other name, and a program path that is refused, as it stands.
QString shownName(const QString& name);

// The folder drive `letter` maps to.
QString driveFolder(QChar letter);
// Overrides the mapping for this process (tests, tools); an empty folder removes the override.
void setDriveFolder(QChar letter, const QString& folder);
// The start folder that drives without a mapping use; defaults to the current folder at the
// first call.
QString startFolder();
void setStartFolder(const QString& folder);

// True when the name is safe to use as one file name inside a folder (no separators, no "..").
bool isPlainFileName(const QString& name);

}  // namespace lexo::paths
