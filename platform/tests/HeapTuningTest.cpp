// The start's heap handed over in one piece: after the two calls the main heap's free top is
// resident (no page of it is left to be trapped for), and what the heap held is unchanged.
#include "platform/process/HeapTuning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace lexo::process {
namespace {

TEST(HeapTuning, TheStartHeapIsResidentAtOnceAndKeepsItsContent) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer's allocator has no heap top of its own";
#else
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

}  // namespace
}  // namespace lexo::process
