#include "Context.h"

namespace lexo {

namespace {
Context::Hook& createHook() {
  static Context::Hook h;
  return h;
}
Context::Hook& destroyHook() {
  static Context::Hook h;
  return h;
}
}  // namespace

void Context::setHooks(Hook onCreate, Hook onDestroy) {
  createHook() = std::move(onCreate);
  destroyHook() = std::move(onDestroy);
}

Context::Context() : Context(false) {}

Context::Context(bool first) : first_(first) {
  // The main context is set up by the main program itself, in its own order.
  if (!first_ && createHook()) createHook()(*this);
}

Context::~Context() {
  if (!first_ && destroyHook()) destroyHook()(*this);
  extensions_.clear();
}

Context& Context::mainContext() {
  static Context context(true);
  return context;
}

}  // namespace lexo
