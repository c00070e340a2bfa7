// The recorder's temporary takes: a take grows in a hidden file beside its target and is renamed
// over it when finished, so a program ended during a take (killed, the power gone) leaves that
// file behind.  This names those files, lets a running take be known from a stale one, and
// removes the stale ones.
//
// What must stay true: a take another program is still recording into is never removed.  The
// recorder holds a lock on its take for as long as it records (an open-file lock, so it holds
// against another window of the same program as well as against other programs and computers);
// a file is stale only when nobody holds it and it was last written before the caller's run
// began.  Where the folder takes no locks, the age alone decides, as before.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lexo::sound {

// The pattern the recorder names its temporary takes by (QTemporaryFile's, "XXXXXX" random).
inline constexpr const char* TakeFilePattern = ".recording-XXXXXX.wav";

// Whether a file name is one the recorder gives a temporary take.
bool isTakeFileName(const QString& fileName);

// Holds the take file at localPath for as long as the answer is open (an open file descriptor,
// -1 when the file could not be opened or locked); letTakeGo() closes it.
int holdTake(const QString& localPath);
void letTakeGo(int held);

// Removes from the local folder the temporary takes that nobody records into and that were last
// written before olderThan; answers the files removed.  Nothing for a missing folder.
QStringList removeStaleTakes(const QString& folder, const QDateTime& olderThan);

}  // namespace lexo::sound
