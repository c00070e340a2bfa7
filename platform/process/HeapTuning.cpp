#include "platform/process/HeapTuning.h"

#include <malloc.h>

namespace lexo::process {

void keepFreedHeap() {
#ifdef __GLIBC__
  ::mallopt(M_TRIM_THRESHOLD, KeptFreedHeap);
  ::mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
#endif
}

}  // namespace lexo::process
