// UTF-8 as the terminal speaks it: which bytes form one character. Plain logic, no host services:
// the hosts use it to tell the UTF-8 text of a terminal from bytes of the PC character set.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::common {

enum class Utf8 : uint8_t {
  character,   // a whole, well-formed character
  incomplete,  // the bytes so far begin one, but they run out before its end
  invalid,     // the first byte begins no well-formed character
};

struct Utf8Character {
  Utf8 kind;
  uint8_t length;       // with Utf8::character, its bytes (1 to 4)
  uint32_t codePoint;   // with Utf8::character
};

// The character at the start of bytes[0..count), count > 0. Well-formed means the shortest form,
// no surrogate and nothing beyond U+10FFFF. An ASCII byte (a control byte too) is a character of
// its own.
Utf8Character utf8At(const uint8_t* bytes, size_t count);

// The UTF-8 bytes of a code point up to U+10FFFF: writes 1 to 4 bytes and returns how many.
size_t utf8Encode(uint32_t codePoint, uint8_t (&bytes)[4]);

}  // namespace platform::common
