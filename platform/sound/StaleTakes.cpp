#include "StaleTakes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

namespace lexo::sound {

namespace {
struct flock wholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  lock.l_pid = 0;  // an open-file lock wants 0 here
  return lock;
}

// Whether a recording holds the file now; false where that cannot be told (no lock service).
bool heldByARecording(const QString& localPath) {
  const int fd = ::open(QFile::encodeName(localPath).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe = wholeFile(F_WRLCK);
  const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}
}  // namespace

bool isTakeFileName(const QString& fileName) {
  static const QRegularExpression name(QStringLiteral("^\\.recording-[A-Za-z0-9]{6}\\.wav$"));
  return name.match(fileName).hasMatch();
}

int holdTake(const QString& localPath) {
  const int fd = ::open(QFile::encodeName(localPath).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return -1;
  struct flock lock = wholeFile(F_WRLCK);
  if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void letTakeGo(int held) {
  if (held >= 0) ::close(held);
}

QStringList removeStaleTakes(const QString& folder, const QDateTime& olderThan) {
  QStringList removed;
  if (folder.isEmpty()) return removed;
  // Only names like a take's are looked at further: the folders hold a learner's or a
  // translator's whole work, and reading every file's details and sorting them cost more than
  // the rest of the clean-up.
  QDirIterator it(folder, {QStringLiteral(".recording-*.wav")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
  while (it.hasNext()) {
    const QFileInfo f = it.nextFileInfo();
    if (!isTakeFileName(f.fileName()) || f.lastModified() >= olderThan) continue;
    if (heldByARecording(f.absoluteFilePath())) continue;
    if (QFile::remove(f.absoluteFilePath())) removed << f.absoluteFilePath();
  }
  removed.sort();
  return removed;
}

}  // namespace lexo::sound
