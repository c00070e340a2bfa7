// Shared test helpers: a data tree in a temporary folder with drive C pointed at it, and a way
// to acknowledge the message boxes the program shows, as a person pressing OK would.
#pragma once

#include "platform/errors/GlobalErrors.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace lexo::test {

// A temporary folder that drives and the start folder map to for the test's lifetime.
class DataTree {
 public:
  DataTree();
  ~DataTree();
  QString root() const { return dir_.path(); }
  QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }

 private:
  QTemporaryDir dir_;
};

// Presses OK on every program message box shown while it lives (through a real click on the
// real box), and collects what was shown.
class MessageBoxWatcher {
 public:
  MessageBoxWatcher();
  ~MessageBoxWatcher();
  // What was shown since the watcher began, oldest first.
  std::vector<ShownMessage> shown() const;
  std::vector<int> ids() const;
  bool sawId(int id) const;

 private:
  size_t start_;
};

// Takes away this thread's power to ignore file permissions (held when the tests run as root),
// so a read-only file or folder behaves as it does for the program's users.
class WithoutPermissionOverride {
 public:
  WithoutPermissionOverride();
  ~WithoutPermissionOverride();
  WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
  WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

 private:
  unsigned saved_[6]{};
  bool changed_ = false;
};

}  // namespace lexo::test
