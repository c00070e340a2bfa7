// The font configuration is read on a second thread while the program sets itself up.
//
// Why: the system's font library reads its configuration and its list of fonts once per process,
// at the first text that is measured, and that is the largest single piece of a start-up (more
// than the application object, the tables and the first window together).  Nothing the program
// does before its first window needs it, so it can run beside them.
//
// What must stay true: the same library call the toolkit makes first is made, once, so the fonts
// found are exactly the ones found without it, and the toolkit's list of fonts is made by the
// toolkit's own call under its own font lock; the window layer waits for it to end before the
// first window is made, so the toolkit finds it done rather than doing it again; a program that
// never starts it, or a platform without that library, behaves as before; the thread has ended
// before the application object does, and before the program does.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lexo::window {

// The order the warm-up keeps, apart from the libraries it calls: read runs at once on its own
// thread; list runs after it only if the toolkit is said ready before anyone waits; wait (and the
// end) returns once the thread has ended, and after it list never runs.
class WarmUpThread {
 public:
  WarmUpThread(std::function<void()> read, std::function<void()> list);
  ~WarmUpThread();
  WarmUpThread(const WarmUpThread&) = delete;
  WarmUpThread& operator=(const WarmUpThread&) = delete;

  void toolkitReady();
  void wait();

 private:
  enum class Toolkit { NotYet, Ready, Gone };
  void tell(Toolkit now);

  std::mutex mutex_;
  std::condition_variable changed_;
  Toolkit toolkit_ = Toolkit::NotYet;
  std::thread thread_;  // last: it starts once the rest is made
};

// Starts the read (at most once); call first thing in main(), before the application object.
void startFontWarmUp();

// Made right after the application object, in the same scope: the thread goes on to make the
// toolkit's list of fonts from the library's, which the first text measured needs too.  Its end
// waits for the thread, so the thread never uses the toolkit after the application object.
class FontWarmUpUsesToolkit {
 public:
  FontWarmUpUsesToolkit();
  ~FontWarmUpUsesToolkit();
  FontWarmUpUsesToolkit(const FontWarmUpUsesToolkit&) = delete;
  FontWarmUpUsesToolkit& operator=(const FontWarmUpUsesToolkit&) = delete;
};

// Waits until the read has ended; cheap once it has.  Called by the window layer before a window
// is made.
void waitForFontWarmUp();

}  // namespace lexo::window
