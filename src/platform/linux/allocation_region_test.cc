// The region that the Linux program's allocation functions hand out first, on a region of the
// test's own.
#include "platform/linux/allocation_region.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

using platform::linux_host::AllocationRegion;

namespace {

struct Block {
  unsigned char* bytes;
  size_t size;
  unsigned char mark;
};

bool intact(const Block& block) {
  return std::all_of(block.bytes, block.bytes + block.size,
                     [&](unsigned char byte) { return byte == block.mark; });
}

}  // namespace

// Blocks of many sizes, given back first to last, last to first and at random while others are
// held and more are taken: each is aligned and inside the region, and none is written by another
// (a block handed out twice, or a size kept wrong, would be). What does not fit is refused.
TEST(AllocationRegion, BlocksAreAlignedAndApartWhateverTheOrderTheyGoBackIn) {
  std::mt19937 random(2026);
  const size_t sizes[] = {0, 1, 15, 16, 17, 31, 100, 255, 1000, 3000};
  for (const int order : {0, 1, 2}) {
    alignas(AllocationRegion::alignment) static unsigned char bytes[16 * 1024];
    AllocationRegion region(bytes, sizeof bytes);
    std::vector<Block> held;
    size_t refused = 0;
    for (int round = 0; round < 600; ++round) {
      const size_t size = sizes[random() % std::size(sizes)];
      auto* memory = static_cast<unsigned char*>(region.allocate(size));
      if (memory == nullptr) {
        ++refused;
        const size_t rounded = (std::max<size_t>(size, 1) + AllocationRegion::alignment - 1) /
                               AllocationRegion::alignment * AllocationRegion::alignment;
        EXPECT_GT(region.used() + AllocationRegion::alignment + rounded, sizeof bytes) << size;
      } else {
        ASSERT_EQ(reinterpret_cast<uintptr_t>(memory) % AllocationRegion::alignment, 0u);
        ASSERT_TRUE(region.holds(memory) && memory + size <= bytes + sizeof bytes);
        held.push_back({memory, size, static_cast<unsigned char>(round)});
        memset(memory, held.back().mark, size);
      }
      if (held.size() > 12) {
        const size_t at = order == 0 ? 0 : order == 1 ? held.size() - 1 : random() % held.size();
        ASSERT_TRUE(intact(held[at])) << held[at].size;
        region.release(held[at].bytes);
        held.erase(held.begin() + static_cast<ptrdiff_t>(at));
      }
    }
    for (const Block& block : held) EXPECT_TRUE(intact(block)) << block.size;
    // Given back last to first, every block returns its room: the region is whole again.
    std::sort(held.begin(), held.end(),
              [](const Block& a, const Block& b) { return a.bytes > b.bytes; });
    for (const Block& block : held) region.release(block.bytes);
    if (order == 1) {
      EXPECT_EQ(region.used(), 0u);
    } else if (order == 0) {
      EXPECT_GT(refused, 0u);  // the room of blocks given back out of turn stays taken
    }
  }
}

// The latest block given back makes room for the next: the run's temporary strings do not use
// the region up. A block given back out of turn keeps its room taken.
TEST(AllocationRegion, TheLatestBlockGivenBackIsTakenAgain) {
  std::vector<unsigned char> bytes(1024);  // from operator new: aligned for any object
  AllocationRegion region(bytes.data(), bytes.size());
  void* first = region.allocate(40);
  void* latest = region.allocate(40);
  region.release(latest);
  EXPECT_EQ(region.allocate(40), latest);
  region.release(first);  // not the latest: its room stays taken
  EXPECT_NE(region.allocate(40), first);
  EXPECT_EQ(region.allocate(bytes.size()), nullptr);
  int outside = 0;
  EXPECT_FALSE(region.holds(&outside));
}
