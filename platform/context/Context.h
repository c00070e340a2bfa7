// A context: what one running window procedure and everything it calls share.
//
// A call runs in its caller's context; a start creates a new context with its own record
// buffers, table managers, request, response and error status.  Layers above the platform hang
// their per-context state (the table dictionary) on a context as an extension, built by the
// registered hooks when the context is created and freed when it ends.
#pragma once

#include "platform/errors/GlobalErrors.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace lexo {

// Requests a browse passes to its form, and the answers a procedure leaves.
enum Request : int { InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4, ViewRecord = 6 };
enum Response : int { RequestCompleted = 1, RequestCancelled = 2 };

class ContextExtension {
 public:
  virtual ~ContextExtension() = default;
};

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  int GlobalRequest = 0;
  int GlobalResponse = 0;
  long VCRRequest = 0;
  ErrorStatus GlobalErrorStatus;

  template <class T>
  T* extension() {
    auto it = extensions_.find(std::type_index(typeid(T)));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  void setExtension(std::unique_ptr<T> ext) {
    extensions_[std::type_index(typeid(T))] = std::move(ext);
  }
  template <class T>
  void removeExtension() {
    extensions_.erase(std::type_index(typeid(T)));
  }

  // Hooks run for every context created after they are set (the dictionary's init and kill).
  using Hook = std::function<void(Context&)>;
  static void setHooks(Hook onCreate, Hook onDestroy);
  // The first context of the program, whose set-up the main program does itself.
  bool isFirst() const { return first_; }
  static Context& mainContext();

 private:
  explicit Context(bool first);
  bool first_ = false;
  std::unordered_map<std::type_index, std::unique_ptr<ContextExtension>> extensions_;
};

}  // namespace lexo
