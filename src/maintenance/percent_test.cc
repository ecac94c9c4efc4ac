#include "maintenance/percent.h"

#include <gtest/gtest.h>

#include <climits>

namespace morbel {
namespace {

TEST(Percentage, ThirtyTwoBitSignedArithmetic) {
  struct Case {
    int32_t done, total, expected;
  } cases[] = {
      {5, 3, 166},   // 'abc' without a line end
      {3, 6, 50},   {6, 6, 100},  {1, 3, 33},  {2, 3, 66}, {3, 3, 100},
      {0, 7, 0},
      {20000000, 40000000, 50},
      {30000000, 60000000, -21},  // 3,000,000,000 wraps negative
      {50000000, 60000000, 11},   // 5,000,000,000 wraps to 705,032,704
      {INT_MAX, INT_MAX, 0},      // the product wraps to -100; -100 / INT_MAX truncates to 0
      {-2147483647 - 1 + 100, -2, -5000},
      {7, 0, 0},                  // a device measures 0 bytes and still yields lines
      {21474837, -1, 2147483596}, // 2,147,483,700 wraps negative, negated back
      {1, -1, -100},
  };
  for (const Case& c : cases) EXPECT_EQ(percentOf(c.done, c.total), c.expected) << c.done << "/" << c.total;
}

TEST(Percentage, MinimumOverMinusOneDoesNotTrap) {
  // 536,870,912 × 100 is 2^31 modulo 2^32: the product is INT_MIN, and INT_MIN / -1 would trap.
  EXPECT_EQ(percentOf(536870912, -1), INT_MIN);
}

TEST(Percentage, ByteCountsDoNotWrap) {
  constexpr uint64_t tebibyte = uint64_t{1} << 40;
  struct Case {
    uint64_t done, total;
    int32_t expected;
  } cases[] = {
      {3, 3, 100},  {1, 3, 33},  {2, 3, 66},  {0, 7, 0},
      {7, 0, 0},  // a device measures 0 bytes
      {5000000000, 5000000000, 100},  // past 4 GiB
      {4 * tebibyte, 8 * tebibyte, 50},
      {(uint64_t{1} << 56) - 1, 3 * (uint64_t{1} << 54), 133},
      {12345678901234, 98765432109876, 12},
      {(uint64_t{1} << 57) - 1, (uint64_t{1} << 57) + 3, 99},
      {uint64_t{1} << 62, uint64_t{1} << 62, 100},  // halved until the product fits
      {UINT64_MAX, UINT64_MAX, 100},
      {tebibyte, 1, INT32_MAX},  // a file that grew after it was measured
      {uint64_t{1} << 60, 1, INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(percentOfBytes(c.done, c.total), c.expected) << c.done << "/" << c.total;
}

// Followed line by line, the figure is percentOfBytes at every count, whatever the steps: small
// and large totals, a total of 0, lines longer than a hundredth, a count past the total (a file
// that grew while it was read).
TEST(PercentTest, FollowedFigureIsTheFigureAtEveryCount) {
  const uint64_t totals[] = {0, 1, 7, 99, 100, 101, 250, 4097, 38888889, (uint64_t(1) << 40) + 3};
  for (const uint64_t total : totals) {
    for (const uint64_t step : {uint64_t(1), uint64_t(3), uint64_t(37), uint64_t(1000003)}) {
      ByteFigure state;
      state.total = total;
      // Every count up to twice the total, or 200,000 steps on either side of the total.
      const uint64_t reach = 200000 * step;
      const uint64_t from = total > reach ? total - reach : 0;
      const uint64_t end = total > reach ? total + reach : total * 2 + 1000;
      for (uint64_t done = from; done <= end; done += step) {
        ASSERT_EQ(followBytes(state, done), percentOfBytes(done, total))
            << done << "/" << total << " in steps of " << step;
      }
    }
  }
}

// The export's figure, followed record by record against a count of records that is asked anew
// each time: the same as percentOf at every step, also where the total changes under way and
// where done x 100 passes 2^31 and wraps.
TEST(PercentTest, FollowedCountIsTheFigureAtEveryStep) {
  struct Case {
    int32_t from;
    int32_t to;
    int32_t total;
    int32_t totalFrom;  // from this done on, the total is newTotal
    int32_t newTotal;
  } cases[] = {
      {1, 1000, 1000, INT32_MAX, 0},         {1, 250, 7, INT32_MAX, 0},
      {1, 300, 1, INT32_MAX, 0},             {1, 2000, 1999, INT32_MAX, 0},
      {1, 100, 0, INT32_MAX, 0},             {1, 1000, 1000, 500, 400},  // the file shrank
      {1, 1000, 300, 200, 900},              // and grew
      {1, 200, 0, 50, 150},                  // a total of 0 at first
      {21474000, 21476000, 21475000, INT32_MAX, 0},  // across the wrap of done x 100
      {67108000, 67108863, 67108863, INT32_MAX, 0},  // the most records a 4 GiB file holds
  };
  for (const Case& c : cases) {
    CountFigure state;
    for (int32_t done = c.from; done <= c.to; ++done) {
      const int32_t total = done >= c.totalFrom ? c.newTotal : c.total;
      ASSERT_EQ(followCount(state, done, total), percentOf(done, total))
          << done << "/" << total << " from " << c.from;
    }
  }
}

}  // namespace
}  // namespace morbel
