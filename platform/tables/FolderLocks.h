// Whether the folder a table file lies in takes the locks that let several computers share it.
//
// What must stay true: a lock the folder cannot take (its file system has no lock service, or
// will not lock at all) is told to the learner by name of the folder, never waited for as if
// another user held it and never ignored; a lock that another user holds is not such a failure.
#pragma once

#include <QString>
#include <functional>

namespace lexo::tables {

class FolderLocks {
 public:
  enum class Verdict {
    Works,    // the lock was taken, or another user holds it
    Broken,   // the folder takes no locks
    Unknown,  // another failure, or no file could be made there to try
  };
  // What a lock call's failure (errno, 0 for none) says about the folder.
  static Verdict verdictOf(int error);
  // Tries the folder: a lock on a file of its own there, let go at once.  Empty when the
  // locks work or could not be tried, else the words for the learner, naming the folder.
  static QString problem(const QString& folder);
  static QString text(const QString& folder, int error);

  // The call that takes a write lock on an open file: 0, or the errno of its failure.  Tests
  // put one that fails in its place; an empty one puts back the system's.
  using LockCall = std::function<int(int fd)>;
  static void setLockCall(LockCall call);
};

}  // namespace lexo::tables
