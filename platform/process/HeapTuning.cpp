#include "platform/process/HeapTuning.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace lexo::process {

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older systems refuse it and nothing changes
#endif

std::uintptr_t pageSize() { return std::uintptr_t(::sysconf(_SC_PAGESIZE)); }

// Every page of [from, to) given now; pages already given are left as they are (their content
// too).
void givePages(std::uintptr_t from, std::uintptr_t to) {
  const std::uintptr_t page = pageSize();
  from = (from + page - 1) & ~(page - 1);
  to &= ~(page - 1);
  if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace

void keepFreedHeap() {
  ::mallopt(M_TRIM_THRESHOLD, KeptFreedHeap);
  ::mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
}

void growHeapForStart() {
  ::mallopt(M_TOP_PAD, int(StartHeapBytes));
  // The next extension of the heap takes the pad: blocks are taken until the heap has grown
  // (a block under the allocator's own-mapping threshold comes from the heap), then given back,
  // so the heap's free top is at least the pad.
  constexpr std::size_t Block = 96 * 1024;
  constexpr int MostBlocks = 64;
  void* taken[MostBlocks];
  int count = 0;
  const void* end = ::sbrk(0);
  while (count < MostBlocks && ::sbrk(0) == end) {
    taken[count] = std::malloc(Block);
    if (!taken[count]) break;
    ++count;
  }
  for (int i = 0; i < count; ++i) std::free(taken[i]);
}

void fillHeapForStart() {
  const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  givePages(top - ::mallinfo2().keepcost, top);
}

void fillThreadHeapForStart() {
#ifdef __GLIBC__
  // The allocator makes a thread's own heap at its first allocation, at a multiple of its largest
  // heap size (twice its 32 MiB mapping threshold), usable for its first size plus the pad.
  constexpr std::uintptr_t HeapAlignment = 64u * 1024 * 1024;
  void* first = std::malloc(1);
  if (!first) return;
  const auto at = reinterpret_cast<std::uintptr_t>(first);
  // A thread that shares the main heap (the allocator ran out of heaps for threads) has nothing
  // of its own to fill; a thread's own heap is mapped, far above the main heap's end.
  if (at >= reinterpret_cast<std::uintptr_t>(::sbrk(0))) {
    const std::uintptr_t heap = at & ~(HeapAlignment - 1);
    givePages(at, heap + StartHeapBytes / 2);
  }
  std::free(first);
#endif
}

}  // namespace lexo::process
