#include "WindowWalk.h"

namespace lexo::test::contract {

void walkEveryWindow(Context& ctx, const std::function<void(const QString&, QWidget*)>& onShown) {
  (void)ctx;
  (void)onShown;
}

}  // namespace lexo::test::contract
