// The heap settings made at start-up: a picture-sized buffer freed by one window serves the next
// from the heap, instead of being mapped afresh (and every page of it trapped) at each opening.
#include "platform/process/HeapTuning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace lexo::process {
namespace {

// The block is used where the compiler cannot see: a block only written and freed may otherwise
// never be asked for at all.
void keep(void* block) { asm volatile("" : : "g"(block) : "memory"); }

TEST(HeapTuning, APictureBufferComesFromTheHeapAndIsKeptForTheNextOpening) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
  GTEST_SKIP() << "only the system allocator has these settings";
#else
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
