// The heap settings made at start-up.  The start's heap handed over in one piece: after the two
// calls the main heap's free top is resident (no page of it is left to be trapped for), and what
// the heap held is unchanged.  A picture-sized buffer freed by one window serves the next from
// the heap, instead of being mapped afresh (and every page of it trapped) at each opening.
#include "platform/process/HeapTuning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace lexo::process {
namespace {

// The block is used where the compiler cannot see: a block only written and freed may otherwise
// never be asked for at all.  (Unused where the sanitizer skips the tests that call it.)
[[maybe_unused]] void keep(void* block) { asm volatile("" : : "g"(block) : "memory"); }


TEST(HeapTuning, TheStartHeapIsResidentAtOnceAndKeepsItsContent) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's allocator has no heap top of its own";
#else
  if (!heapTuningOn()) GTEST_SKIP() << "built without the heap tuning";
  std::vector<char> held(4096, 'x');
  growHeapForStart();
  fillHeapForStart();
  const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  const std::size_t freeTop = ::mallinfo2().keepcost;
  EXPECT_GE(freeTop, StartHeapBytes);
  const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = (top - freeTop + page - 1) & ~(page - 1);
  std::vector<unsigned char> resident((top - from) / page);
  ASSERT_EQ(::mincore(reinterpret_cast<void*>(from), top - from, resident.data()), 0);
  std::size_t missing = 0;
  for (unsigned char r : resident) missing += (r & 1) ? 0 : 1;
  EXPECT_EQ(missing, 0u) << "of " << resident.size() << " pages";
  EXPECT_EQ(std::vector<char>(4096, 'x'), held);
#endif
}

TEST(HeapTuning, APictureBufferComesFromTheHeapAndIsKeptForTheNextOpening) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
  GTEST_SKIP() << "only the system allocator has these settings";
#else
  if (!heapTuningOn()) GTEST_SKIP() << "built without the heap tuning";
  keepFreedHeap();
  constexpr std::size_t Picture = 1000 * 960 * 4;  // a decoded 1000x960 picture
  const std::size_t mappedBefore = ::mallinfo2().hblkhd;
  void* first = std::malloc(Picture);
  ASSERT_NE(first, nullptr);
  std::memset(first, 1, Picture);
  keep(first);
  EXPECT_EQ(::mallinfo2().hblkhd, mappedBefore) << "the buffer was mapped apart from the heap";
  std::free(first);
  // The next opening's buffer of the same size finds the freed one kept in the heap.
  const std::size_t heapAfterFree = ::mallinfo2().arena;
  void* second = std::malloc(Picture);
  ASSERT_NE(second, nullptr);
  keep(second);
  EXPECT_EQ(::mallinfo2().arena, heapAfterFree) << "the freed buffer was given back and taken again";
  EXPECT_EQ(::mallinfo2().hblkhd, mappedBefore);
  std::free(second);
#endif
}

}  // namespace
}  // namespace lexo::process
