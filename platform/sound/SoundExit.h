// Qt Multimedia's connection to the sound server is made of statics of its own library, torn down
// at the process's end while the server's thread may still be handling a late notice (a stream that
// just ended): now and then that aborts a process that has finished its work.
//
// What must stay true: once called (after the first device look-up), the process ends as soon as
// its application object is gone, with its own exit status and its output flushed, before those
// statics are torn down.  By then the program's own work is done: its windows are gone and
// nothing of its own is left to its static objects' ends.
#pragma once

#include <QCoreApplication>
#include <cstdio>
#include <stdlib.h>
#include <unistd.h>

namespace lexo::sound {

inline void endBeforeTheSoundConnectionIsTornDown() {
  // The end is arranged when the application object goes, so that it comes before every static
  // made until then (the sound library makes some of its own after the first look-up).
  static const bool arranged = [] {
    qAddPostRoutine([] {
      on_exit(
          [](int status, void*) {
            std::fflush(nullptr);
            _exit(status);
          },
          nullptr);
    });
    return true;
  }();
  (void)arranged;
}

}  // namespace lexo::sound
