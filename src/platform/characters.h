// The bytes of text that the core and every host read alike: the control characters that the
// program gives a meaning, on the screen (bell, backspace, line feed, carriage return) and in
// text files (line ends, the Ctrl-Z that ends the text), and the rules of UTF-8 sequences (which
// bytes form one character, the bytes of a character). Defined here, inline: no host has a part
// of its own in them.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform {

constexpr uint8_t bell = 0x07;
constexpr uint8_t backspace = 0x08;
constexpr uint8_t lineFeed = 0x0A;
constexpr uint8_t carriageReturn = 0x0D;
constexpr uint8_t ctrlZ = 0x1A;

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

inline bool utf8Continuation(uint8_t c) { return (c & 0xC0) == 0x80; }

// The character at the start of bytes[0..count), count > 0. Well-formed means the shortest form,
// no surrogate and nothing beyond U+10FFFF. An ASCII byte (a control byte too) is a character of
// its own.
inline Utf8Character utf8At(const uint8_t* bytes, size_t count) {
  const uint8_t lead = bytes[0];
  if (lead < 0x80) return {Utf8::character, 1, lead};
  uint8_t length = 0;
  uint32_t codePoint = 0;
  // The range the second byte must lie in rules out overlong forms, surrogates and code points
  // beyond U+10FFFF at once.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Utf8::invalid, 0, 0};
  }
  for (uint8_t i = 1; i < length; ++i) {
    if (i >= count) return {Utf8::incomplete, 0, 0};
    const uint8_t b = bytes[i];
    if (!utf8Continuation(b) || (i == 1 && (b < low || b > high))) return {Utf8::invalid, 0, 0};
    codePoint = codePoint << 6 | (b & 0x3Fu);
  }
  return {Utf8::character, length, codePoint};
}

// The UTF-8 bytes of a code point up to U+10FFFF: writes 1 to 4 bytes and returns how many.
inline size_t utf8Encode(uint32_t codePoint, uint8_t (&bytes)[4]) {
  if (codePoint < 0x80) {
    bytes[0] = static_cast<uint8_t>(codePoint);
    return 1;
  }
  const size_t length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
  constexpr uint8_t leads[5] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (size_t i = length - 1; i > 0; --i) {
    bytes[i] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
    codePoint >>= 6;
  }
  bytes[0] = static_cast<uint8_t>(leads[length] | codePoint);
  return length;
}

}  // namespace platform
