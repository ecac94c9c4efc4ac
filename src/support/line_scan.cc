// The scan for the end of a line in a run of text, a vector or a word of bytes at a time.
#include "support/line_scan.h"

#include <stddef.h>

#include "support/control_chars.h"

namespace morbel {

namespace {

// Bit 7 of every byte of word that is zero; of the bytes marked, the lowest is exact (a mark
// above it may be false, left by the borrow), which is all that is asked of it.
template <typename Word>
Word zeroBytes(Word word) {
  constexpr Word ones = static_cast<Word>(~Word(0) / 0xFF);
  return static_cast<Word>((word - ones) & ~word & ones * 0x80);
}

// The lowest marked byte's number from the word's first byte in memory (little-endian).
template <typename Word>
unsigned lowestMarked(Word marks) {
  if constexpr (sizeof(Word) == sizeof(unsigned long long)) {
    return static_cast<unsigned>(__builtin_ctzll(marks)) / 8;
  } else {
    return static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(marks))) / 8;
  }
}

// The word-at-a-time and byte-at-a-time part of takeRun: from taken on, where fewer than
// sixteen bytes are left on a 64-bit host (which most runs never reach: a line ends first), or
// for the whole run elsewhere. Out of line, so that the sixteen-byte loop keeps its few
// registers.
[[gnu::noinline]] uint16_t takeRunRest(const uint8_t* at, size_t run, size_t taken,
                                       bool lineFeedEnds, uint8_t* to) {
  using Word = size_t;
  constexpr size_t width = sizeof(Word);
  constexpr bool littleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  constexpr Word ones = static_cast<Word>(~Word(0) / 0xFF);
  while (littleEndian && run - taken >= width) {
    Word word = 0;
    __builtin_memcpy(&word, at + taken, width);
    if (to != nullptr) __builtin_memcpy(to + taken, &word, width);
    // Most words of text hold no byte below 27 at all, and so none of the three.
    if ((static_cast<Word>(word - ones * 27) & ~word & ones * 0x80) == 0) {
      taken += width;
      continue;
    }
    Word marks = static_cast<Word>(zeroBytes<Word>(word ^ ones * carriageReturn) |
                                   zeroBytes<Word>(word ^ ones * ctrlZ));
    if (lineFeedEnds) marks = static_cast<Word>(marks | zeroBytes<Word>(word ^ ones * lineFeed));
    if (marks != 0) return static_cast<uint16_t>(taken + lowestMarked(marks));
    taken += width;
  }
  for (; taken < run; ++taken) {
    const uint8_t c = at[taken];
    if (c == carriageReturn || c == ctrlZ || (c == lineFeed && lineFeedEnds)) return static_cast<uint16_t>(taken);
    if (to != nullptr) to[taken] = c;
  }
  return static_cast<uint16_t>(taken);
}

}  // namespace

uint16_t takeRun(const uint8_t* at, uint16_t run, bool lineFeedEnds, uint8_t* to) {
  size_t taken = 0;
  if constexpr (sizeof(size_t) == 8 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    // Where words are 64 bits, sixteen bytes at a time, compared as a vector (two words'
    // worth in one compare, where the processor has one): most lines are longer than sixteen.
    using Bytes = uint8_t __attribute__((vector_size(16)));
    while (run - taken >= 16) {
      Bytes bytes;
      __builtin_memcpy(&bytes, at + taken, 16);
      if (to != nullptr) __builtin_memcpy(to + taken, &bytes, 16);
      // Each byte all ones where it is one of the three.
      auto hits = (bytes == carriageReturn) | (bytes == ctrlZ);
      if (lineFeedEnds) hits |= bytes == lineFeed;
      uint64_t first = 0;
      uint64_t second = 0;
      __builtin_memcpy(&first, &hits, 8);
      __builtin_memcpy(&second, reinterpret_cast<const uint8_t*>(&hits) + 8, 8);
      if ((first | second) != 0)
        return static_cast<uint16_t>(taken + (first != 0 ? lowestMarked(first)
                                                         : 8 + lowestMarked(second)));
      taken += 16;
    }
  }
  return takeRunRest(at, run, taken, lineFeedEnds, to);
}

}  // namespace morbel
