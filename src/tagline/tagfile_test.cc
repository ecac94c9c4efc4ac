/*
 * Checks the random draw and the conversion between lines and records in memory, without opening a
 * tag file or reading the clock. The generator tests start from a chosen state, which each draw
 * changes through its reference. Several therefore compare the state left behind as well as the
 * number drawn.
 */
#include "tagline/tagfile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace morbel {
namespace {

// Packs the time in the byte order of seedFromClock, so a fixed time gives a repeatable state.
uint32_t seed(uint32_t hour, uint32_t minute, uint32_t second, uint32_t hundredths) {
  return second << 24 | hundredths << 16 | hour << 8 | minute;
}

TEST(Generator, WorkedExamples) {
  uint32_t randomSeed = seed(12, 34, 56, 78);
  EXPECT_EQ(randomSeed, 0x384E0C22u);
  EXPECT_EQ(randomBelow(randomSeed, 100), 15);  // high half 51,415 of 0xC8D7C4AB
  EXPECT_EQ(randomSeed, 0xC8D7C4ABu);

  randomSeed = seed(12, 34, 56, 78);
  EXPECT_EQ(randomBelow(randomSeed, 1), 0);

  // From state 0 the step gives 0 * multiplier + 1 = 1, whose high half is 0.
  randomSeed = seed(0, 0, 0, 0);
  EXPECT_EQ(randomBelow(randomSeed, 60000), 0);
  EXPECT_EQ(randomSeed, 1u);
}

TEST(Generator, RangeZeroStillSteps) {
  uint32_t randomSeed = 0;
  EXPECT_EQ(randomBelow(randomSeed, 0), 0);
  EXPECT_EQ(randomSeed, 1u);
}

TEST(Generator, SmallCountsDrawOnceFromTheSixteenBitRange) {
  // 65,535 is the largest count that still takes the single draw.
  for (int32_t count : {1, 2, 100, 65535}) {
    uint32_t randomSeed = 0x12345678;
    uint32_t expectedState = 0x12345678u * 0x08088405u + 1;
    int32_t expected = static_cast<int32_t>((expectedState >> 16) % static_cast<uint32_t>(count));
    EXPECT_EQ(randomRecordNumber(randomSeed, count), expected) << count;
    EXPECT_EQ(randomSeed, expectedState) << count;
  }
}

TEST(Generator, LargeCountsReachEveryPart) {
  // A count of 65,536 or more must not be limited to its low 16 bits.
  const int32_t count = 3 * 65536 + 30000;
  // Holds the quotients n / 65,536: with count 226,608 they run from 0 to 3, the last block being
  // a partial one.
  std::set<int32_t> thirds;
  for (uint32_t s = 0; s < 4000; ++s) {
    uint32_t randomSeed = s * 2654435761u;
    int32_t n = randomRecordNumber(randomSeed, count);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, count);
    thirds.insert(n / 65536);
  }
  EXPECT_EQ(thirds.size(), 4u);  // the low 16 bits alone would give only records below 30,000
}

TEST(Records, FromLineAndBack) {
  TagRecord r = recordFromLine("abc");
  std::string text(reinterpret_cast<const char*>(recordToText(r).chars), 64);
  EXPECT_EQ(text, "abc" + std::string(61, ' '));
  EXPECT_EQ(recordToText(recordFromLine("")).length, 64);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(recordToText(recordFromLine("")).chars), 64),
            std::string(64, ' '));

  // Zero and control bytes must come through unchanged: the text takes its length from the record
  // size, not from a terminator.
  TagRecord raw;
  for (int i = 0; i < 64; ++i) raw.bytes[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : 0x1B);
  Str t = recordToText(raw);
  ASSERT_EQ(t.length, 64);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(t[static_cast<size_t>(i)], raw.bytes[i]);
}

}  // namespace
}  // namespace morbel
