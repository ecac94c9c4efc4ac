// The small and the capital letter of a character, by the host's rules for the letters of every
// script. Asked for the characters beyond ASCII of UTF-8 text; ASCII letters the core cases
// itself. A host whose text is not UTF-8 (DOS) changes none.
#pragma once
#include <stdint.h>

namespace platform {

// The small letter of a Unicode code point (the code point itself when it has none).
uint32_t smallLetter(uint32_t codePoint);

// The capital letter of a Unicode code point (the code point itself when it has none).
uint32_t capitalLetter(uint32_t codePoint);

}  // namespace platform
