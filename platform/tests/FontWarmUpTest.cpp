// The font warm-up's order: the toolkit's part runs only after the library's read, only when the
// toolkit was said ready before anyone waited, and never after the wait; no way of ending hangs.
#include "platform/window/FontWarmUp.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace lexo::window {
namespace {

// The log shared by the warm-up's callbacks and the test. The read callback runs on another thread
// than the test's, so both methods take the mutex, and taken() returns a copy made while the lock
// is still held.
struct Steps {
  std::mutex mutex;
  std::vector<std::string> done;
  void add(const char* step) {
    std::lock_guard lock(mutex);
    done.emplace_back(step);
  }
  std::vector<std::string> taken() {
    std::lock_guard lock(mutex);
    return done;
  }
};

TEST(FontWarmUp, TheToolkitsPartFollowsTheReadOnlyWhenSaidReadyBeforeTheWait) {
  enum class Order { ReadyWhileReading, ReadyAfterReading, WaitWithoutReady, WaitThenReady, EndWithoutWait };
  struct Case {
    const char* what;
    Order order;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"ready while the read runs", Order::ReadyWhileReading, {"read", "list"}},
      {"ready after the read", Order::ReadyAfterReading, {"read", "list"}},
      {"waited for, never ready", Order::WaitWithoutReady, {"read"}},
      {"ready only after the wait", Order::WaitThenReady, {"read"}},
      {"ended without a wait or ready", Order::EndWithoutWait, {"read"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Steps steps;
    // This gate holds the read back until a case opens it, so "ready while the read runs" does not
    // depend on thread timing. Promises are made anew for each case because a promise can be set,
    // and its future fetched, only once.
    std::promise<void> mayFinishReading;
    std::shared_future<void> reading = mayFinishReading.get_future().share();
    std::promise<void> readEnded;
    {
      // The inner block destroys the warm-up before the steps are compared. The promises and steps
      // are declared outside it, so they outlive the callbacks that use them by reference.
      WarmUpThread warmUp(
          [&] {
            reading.wait();
            steps.add("read");
            readEnded.set_value();
          },
          [&] { steps.add("list"); });
      switch (c.order) {
        case Order::ReadyWhileReading:
          warmUp.toolkitReady();
          mayFinishReading.set_value();
          warmUp.wait();
          break;
        case Order::ReadyAfterReading:
          mayFinishReading.set_value();
          // readEnded is set after "read" has been logged, so waiting here makes sure that
          // toolkitReady() comes after the read's work.
          readEnded.get_future().wait();
          warmUp.toolkitReady();
          warmUp.wait();
          break;
        case Order::WaitWithoutReady:
          mayFinishReading.set_value();
          warmUp.wait();
          break;
        case Order::WaitThenReady:
          mayFinishReading.set_value();
          warmUp.wait();
          // A late ready must add no "list", and the second wait() must return instead of
          // blocking.
          warmUp.toolkitReady();
          warmUp.wait();
          break;
        // Nothing is called on the warm-up here, so its destructor alone must end it, with the
        // read still logged and "list" left out.
        case Order::EndWithoutWait:
          mayFinishReading.set_value();
          break;
      }
    }
    EXPECT_EQ(steps.taken(), c.expected);
  }
}

}  // namespace
}  // namespace lexo::window
