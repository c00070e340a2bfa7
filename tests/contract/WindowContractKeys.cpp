#include "WindowContract.h"

namespace lexo::test::contract {

Faults focusAndKeyFaults(QWidget* window) {
  (void)window;
  return {};
}

}  // namespace lexo::test::contract
