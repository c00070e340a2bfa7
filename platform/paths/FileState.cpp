/*
 * Reads a path's state in one stat call, which follows links, and judges by the wall clock whether
 * its last change is old enough to keep what was read.
 */
#include "FileState.h"

#include <QFile>

namespace lexo::paths {

namespace {
constexpr time_t SettledSeconds = 2;
}

bool FileState::settled() const {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Whole seconds are compared: a change at second 10 is still unsettled at 12 and settled from
  // 13.
  return now.tv_sec - changed.tv_sec > SettledSeconds;
}

std::optional<FileState> fileStateOf(const QString& localPath) {
  struct stat st {};
  if (::stat(QFile::encodeName(localPath).constData(), &st) != 0) return std::nullopt;
  FileState s;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.changed = st.st_mtim;
  s.isFolder = S_ISDIR(st.st_mode);
  s.isFile = S_ISREG(st.st_mode);
  return s;
}

}  // namespace lexo::paths
