#include "WindowContract.h"

namespace lexo::test::contract {

Faults nameFaults(QWidget* window) {
  (void)window;
  return {};
}

}  // namespace lexo::test::contract
