// UTF-8 text: which bytes form one character, the bytes of a character, and where a cut may
// fall without splitting one. Used by the core (the cut of a filled-in tagline) and by the hosts
// (to tell a terminal's UTF-8 text from bytes of the PC character set).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "support/str.h"

namespace morbel {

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

// Where to cut text to at most limit bytes: limit (or the whole length when shorter), except
// where byte limit (counted from 0) is inside a valid UTF-8 sequence that begins before it:
// then the cut goes before that character. Bytes that do not form a valid sequence (text in the
// PC character set) are cut at limit.
size_t wholeCharacterCut(const Str& text, size_t limit);

}  // namespace morbel
