#include "platform/window/FontWarmUp.h"

#include "platform/process/HeapTuning.h"

#include <QFontDatabase>

#include <dlfcn.h>
#include <memory>

namespace lexo::window {

WarmUpThread::WarmUpThread(std::function<void()> read, std::function<void()> list) {
  thread_ = std::thread([this, read = std::move(read), list = std::move(list)] {
    read();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return toolkit_ != Toolkit::NotYet; });
    if (toolkit_ != Toolkit::Ready) return;
    lock.unlock();
    list();
  });
}

WarmUpThread::~WarmUpThread() { wait(); }

void WarmUpThread::tell(Toolkit now) {
  {
    std::lock_guard lock(mutex_);
    if (toolkit_ == Toolkit::NotYet) toolkit_ = now;
  }
  changed_.notify_all();
}

void WarmUpThread::toolkitReady() { tell(Toolkit::Ready); }

void WarmUpThread::wait() {
  // Not said ready by now: the toolkit's part is left to the toolkit.
  tell(Toolkit::Gone);
  if (thread_.joinable()) thread_.join();
}

namespace {

// Destroyed on the way out too, so a program that ends before its first window never leaves the
// thread running (a joinable thread at exit would end the program abnormally).
std::unique_ptr<WarmUpThread>& warmUp() {
  static std::unique_ptr<WarmUpThread> w;
  return w;
}

}  // namespace

void startFontWarmUp() {
  static bool started = false;
  if (started) return;
  started = true;
  // The library is already loaded when the toolkit uses it; when it does not, there is nothing to
  // warm and no reason to load it.
  void* library = ::dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return;
  using Init = int (*)();
  const auto init = reinterpret_cast<Init>(::dlsym(library, "FcInit"));
  if (!init) {
    ::dlclose(library);
    return;
  }
  warmUp() = std::make_unique<WarmUpThread>(
      [init, library] {
        process::fillThreadHeapForStart();  // the library's read allocates much at once
        init();
        ::dlclose(library);
      },
      [] {
        // The toolkit's own list of the fonts, made from the library's under the toolkit's font
        // lock: the first text measured finds it made.
        (void)QFontDatabase::families();
      });
}

FontWarmUpUsesToolkit::FontWarmUpUsesToolkit() {
  if (warmUp()) warmUp()->toolkitReady();
}

FontWarmUpUsesToolkit::~FontWarmUpUsesToolkit() { waitForFontWarmUp(); }

void waitForFontWarmUp() {
  if (warmUp()) warmUp()->wait();
}

}  // namespace lexo::window
