#include "support/text.h"

namespace morbel {

uint8_t upperChar(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 0x20) : c;
}

Str upperCase(Str s) {
  for (uint8_t i = 0; i < s.length; ++i) s.chars[i] = upperChar(s.chars[i]);
  return s;
}

Str lowerCase(Str s) {
  for (uint8_t i = 0; i < s.length; ++i) {
    if (s.chars[i] >= 'A' && s.chars[i] <= 'Z') s.chars[i] = static_cast<uint8_t>(s.chars[i] + 0x20);
  }
  return s;
}

Str properCase(Str s) {
  // A space in front makes the first character follow a separator like every other word start.
  // The working string holds 255 characters, so a 255-character name loses its last one here.
  Str work = Str(" ") + lowerCase(s);
  for (uint8_t i = 0; i + 1 < work.length; ++i) {
    if (work.chars[i] == ' ' || work.chars[i] == '-') work.chars[i + 1] = upperChar(work.chars[i + 1]);
  }
  return work.from(1);
}

// A word of spaces at a time while the end is all spaces (a record's padding), then by bytes.
// The trailing spaces are passed over a word at a time.
uint8_t lengthWithoutTrailingSpaces(const uint8_t* bytes, uint8_t length) {
  constexpr uint8_t width = sizeof(size_t);
  constexpr size_t spaces = ~size_t(0) / 0xFF * ' ';
  for (size_t word = 0; length >= width; length = static_cast<uint8_t>(length - width)) {
    __builtin_memcpy(&word, bytes + length - width, width);
    if (word == spaces) continue;
    // In a 64-bit little-endian word the last byte that is no space is the highest byte of the
    // word's difference from the spaces: found without a loop, which an export pays once a line.
    if constexpr (width == sizeof(unsigned long long) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
      return static_cast<uint8_t>(length - __builtin_clzll(word ^ spaces) / 8);
    }
    break;
  }
  while (length > 0 && bytes[length - 1] == ' ') --length;
  return length;
}

// Only the characters kept are copied.
Str trimRight(const Str& s) { return Str::fromBytes(s.chars, lengthWithoutTrailingSpaces(s.chars, s.length)); }

}  // namespace morbel
