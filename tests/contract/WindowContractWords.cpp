#include "WindowContract.h"

namespace lexo::test::contract {

Faults wordFaults(QWidget* window) {
  (void)window;
  return {};
}

}  // namespace lexo::test::contract
