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

// One step of the generator for each 16 bits drawn: one below 65,536 records, two below 2^32
// records, four beyond; the high halves joined, reduced modulo the count.
TEST(Generator, DrawTakesAStepForEachSixteenBits) {
  struct Case {
    uint64_t count;
    int steps;
  } cases[] = {{1, 1},          {2, 1},          {100, 1},           {65535, 1},
               {65536, 2},      {0xFFFFFFFF, 2}, {uint64_t{1} << 32, 4}, {(uint64_t{1} << 32) + 3, 4},
               {uint64_t{1} << 38, 4}, {(uint64_t{1} << 57) + 12345, 4}};
  for (const Case& c : cases) {
    uint32_t state = 0x12345678;
    uint64_t joined = 0;
    for (int i = 0; i < c.steps; ++i) {
      state = state * 0x08088405u + 1;
      joined = joined << 16 | state >> 16;
    }
    uint32_t randomSeed = 0x12345678;
    EXPECT_EQ(randomRecordNumber(randomSeed, c.count), joined % c.count) << c.count;
    EXPECT_EQ(randomSeed, state) << c.count;
  }
}

TEST(Generator, LargeCountsReachEveryPart) {
  // A count of 65,536 or more must not be limited to its low 16 bits, nor one of 2^32 or more
  // to its low 32 bits.
  struct Case {
    uint64_t count;
    uint64_t part;  // the draws fall into count / part + 1 parts of this size, each reached
  } cases[] = {{3 * 65536 + 30000, 65536}, {(uint64_t{5} << 32) + (uint64_t{1} << 31), uint64_t{1} << 32}};
  for (const Case& c : cases) {
    std::set<uint64_t> parts;
    for (uint32_t s = 0; s < 4000; ++s) {
      uint32_t randomSeed = s * 2654435761u;
      const uint64_t n = randomRecordNumber(randomSeed, c.count);
      ASSERT_LT(n, c.count);
      parts.insert(n / c.part);
    }
    EXPECT_EQ(parts.size(), c.count / c.part + 1) << c.count;
  }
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
