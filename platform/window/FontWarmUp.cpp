#include "platform/window/FontWarmUp.h"

#include <dlfcn.h>

#include <thread>

namespace lexo::window {
namespace {

// Joins on the way out too, so a program that ends before its first window never leaves the
// thread running (a joinable thread at exit would end the program abnormally).
struct WarmUp {
  std::thread thread;
  ~WarmUp() {
    if (thread.joinable()) thread.join();
  }
};

WarmUp& warmUp() {
  static WarmUp w;
  return w;
}

}  // namespace

void startFontWarmUp() {
  WarmUp& w = warmUp();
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
  w.thread = std::thread([init, library] {
    init();
    ::dlclose(library);
  });
}

void waitForFontWarmUp() {
  WarmUp& w = warmUp();
  if (w.thread.joinable()) w.thread.join();
}

}  // namespace lexo::window
