// The small letter of a character, by the host's rules for the letters of every script. Asked
// for the characters beyond ASCII of UTF-8 text; ASCII letters the core cases itself.
#pragma once
#include <stdint.h>

namespace platform {

// The small letter of a Unicode code point (the code point itself when it has none).
uint32_t smallLetter(uint32_t codePoint);

}  // namespace platform
