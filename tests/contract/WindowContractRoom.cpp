#include "WindowContract.h"

namespace lexo::test::contract {

Faults roomFaults(QWidget* window) {
  (void)window;
  return {};
}

}  // namespace lexo::test::contract
