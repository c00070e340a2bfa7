#include "platform/process/HeapTuning.h"

#include <cstdint>
#include <cstdlib>

#if defined(LEXO_HEAP_TUNING) && defined(__GLIBC__)
#define LEXO_TUNE_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#else
#define LEXO_TUNE_HEAP 0
#endif

namespace lexo::process {

bool heapTuningOn() { return LEXO_TUNE_HEAP != 0; }

#if LEXO_TUNE_HEAP

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older systems refuse it and nothing changes
#endif

std::uintptr_t pageSize() { return std::uintptr_t(::sysconf(_SC_PAGESIZE)); }

// Every page of [from, to) given now; pages already given are left as they are (their content
// too).  A range that is not wholly mapped is refused by the system, and nothing changes.
void givePages(std::uintptr_t from, std::uintptr_t to) {
  const std::uintptr_t page = pageSize();
  from = (from + page - 1) & ~(page - 1);
  to &= ~(page - 1);
  if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace

void keepFreedHeap() {
  // Documented settings: if the allocator ignored them, freed heap would go back as before.
  ::mallopt(M_TRIM_THRESHOLD, KeptFreedHeap);
  ::mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
}

void growHeapForStart() {
  ::mallopt(M_TOP_PAD, int(StartHeapBytes));
  // Relies on the main heap being one piece grown with sbrk, each growth by the pad: blocks are
  // taken until the program break moves, then given back, so the heap's free top is at least the
  // pad.  An allocator that grew its heap otherwise leaves the break where it is: the loop stops
  // at its bound, the blocks are freed, and only the pad setting remains.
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
  // Relies on mallinfo2's keepcost being the size of the free chunk at the top of the main heap,
  // which ends at the program break.  Were it anything else, the range would be pages the
  // program holds anyway (given early) or not mapped (refused): nothing changes but the speed.
  const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  givePages(top - ::mallinfo2().keepcost, top);
}

void fillThreadHeapForStart() {
  // Relies on the allocator giving a thread its own heap at its first allocation, mapped at a
  // multiple of the allocator's largest heap size for threads (its HEAP_MAX_SIZE: 64 MiB on
  // 64-bit systems, twice its own upper bound for the mapping threshold), with the thread's first
  // block near its start.  Were the size or the placing other, the range would start inside
  // another mapping or an unmapped one: the system refuses a range not wholly mapped, and one
  // inside the thread's own heap only gets its pages early.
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
}

#else

void keepFreedHeap() {}
void growHeapForStart() {}
void fillHeapForStart() {}
void fillThreadHeapForStart() {}

#endif

}  // namespace lexo::process
