#include "platform/process/HeapTuning.h"

#include <malloc.h>

namespace lexo::process {

void keepFreedHeap() {
  constexpr int KeptBytes = 64 * 1024 * 1024;
  ::mallopt(M_TRIM_THRESHOLD, KeptBytes);
}

}  // namespace lexo::process
