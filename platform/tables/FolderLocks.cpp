/*
 * Finds out whether a folder's file system grants write locks by locking a throwaway file in it.
 * The error number of that attempt is sorted into a verdict, and only Broken yields a text, so an
 * empty result also covers folders that could not be tested.
 */
#include "FolderLocks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lexo::tables {

namespace {

int systemLock(int fd) {
  // The zeroed length makes the lock cover the whole file, and F_SETLK returns at once instead of
  // waiting for a holder.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_SETLK, &lock) == 0 ? 0 : errno;
}

FolderLocks::LockCall& lockCall() {
  static FolderLocks::LockCall call;
  return call;
}

}  // namespace

void FolderLocks::setLockCall(LockCall call) { lockCall() = std::move(call); }

FolderLocks::Verdict FolderLocks::verdictOf(int error) {
  switch (error) {
    case 0:
    case EAGAIN:
    case EACCES:  // held by another user: the folder locks
      return Verdict::Works;
    case ENOLCK:  // NFS without its lock service, or the lock table full
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
    // On Linux both names have the same value, and a repeated case label would not compile.
    case ENOTSUP:
#endif
      return Verdict::Broken;
    default: return Verdict::Unknown;
  }
}

QString FolderLocks::text(const QString& folder, int error) {
  return QStringLiteral("the folder %1 does not lock files (%2): the data needs a shared folder whose file locks work "
                        "across computers (SMB, or NFS with its lock service), not a folder a cloud client keeps in step")
      .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(error)));
}

QString FolderLocks::problem(const QString& folder) {
  const QString probe = QDir(folder).filePath(QStringLiteral(".lexo-lock-try-%1").arg(QCoreApplication::applicationPid()));
  const QByteArray name = QFile::encodeName(probe);
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return {};  // nothing can be made there: whatever refused it is told on its own
  // The error is kept before close and unlink, which may overwrite errno; closing the descriptor
  // also drops the lock.
  const int error = lockCall() ? lockCall()(fd) : systemLock(fd);
  ::close(fd);
  ::unlink(name.constData());
  return verdictOf(error) == Verdict::Broken ? text(folder, error) : QString();
}

}  // namespace lexo::tables
