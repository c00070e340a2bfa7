// A file's or folder's state as the system keeps it, so that what was read from it can be kept
// while the state stays: the same device, inode, size and change time.
//
// What must stay true: a change time is only as fine as its file system keeps it, so something
// read in the same tick as the last change may miss a later change in that tick; such a read is
// used once and not kept (settled() says whether it may be).  Two seconds cover the coarsest times
// kept (FAT's).
#pragma once

#include <QString>

#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

namespace lexo::paths {

struct FileState {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec changed{};
  bool isFolder = false;
  bool isFile = false;

  friend bool operator==(const FileState& a, const FileState& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec;
  }
  // Changed long enough ago that a read made now may be kept.
  bool settled() const;
};

// nullopt when the path names nothing the system can tell the state of.
std::optional<FileState> fileStateOf(const QString& localPath);

}  // namespace lexo::paths
