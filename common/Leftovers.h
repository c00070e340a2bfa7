// The program's own temporary files that a killed run left behind: copies of the student
// register that were being written (the register's name plus six characters, beside it) and
// unfinished recordings in the learner folder and in each learner's own folder in it (the
// recorder's temporary takes, platform/sound/StaleTakes.h).
//
// What must stay true: only files older than the running program are removed, so a copy or a
// recording of another program running now is never touched (a take another program records into
// is also known by the recorder's lock on it, whatever its age); and a register copy is removed
// only when the register itself reads under its password, because then the copy is a change
// that was never finished.  When the register does not read, the copies stay for a person to
// look at.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lexo::common {

// When this run of the program started (set at the first call, which start-up makes).
QDateTime programStartTime();

// Removes the leftovers beside the register file and in the learner folder and its learners'
// folders (local paths); answers the files removed.
QStringList removeLeftovers(const QString& registerFile, const QString& learnerFolder, const QDateTime& olderThan);

// The same for the data tree the table file names point at.
void removeLeftoversAtStart();

}  // namespace lexo::common
