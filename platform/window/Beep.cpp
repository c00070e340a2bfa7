#include "Beep.h"

#include <QApplication>

namespace lexo {

namespace {
int beeps = 0;
}

void beep() {
  ++beeps;
  QApplication::beep();
}

int beepCount() { return beeps; }

}  // namespace lexo
