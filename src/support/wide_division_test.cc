#include "support/wide_division.h"

#include <gtest/gtest.h>

namespace morbel {
namespace {

TEST(WideDivision, QuotientAndRemainderAsTheProcessorGivesThem) {
  const uint64_t cases[][2] = {
      {0, 7},
      {UINT64_MAX, 10},                         // the most digits a count has
      {(uint64_t{1} << 38) + 320, 64},          // the size of a tag file of 2^32 + 5 records
      {(uint64_t{1} << 32) + 192, 64},
      {0xFFFFFFFFFFFFull, (uint64_t{1} << 32) + 5},  // a draw among more than 2^32 records
      {12345, 12345},
      {12344, 12345},
      {UINT64_MAX, UINT64_MAX - 1},
      {99, 1},
  };
  for (const auto& c : cases) {
    uint64_t remainder = 0;
    EXPECT_EQ(wideQuotient(c[0], c[1], remainder), c[0] / c[1]) << c[0] << " / " << c[1];
    EXPECT_EQ(remainder, c[0] % c[1]) << c[0] << " % " << c[1];
  }
}

}  // namespace
}  // namespace morbel
