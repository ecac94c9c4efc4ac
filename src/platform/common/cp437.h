// The PC character set (code page 437) as the Unicode characters that show its bytes on a
// terminal. Plain logic, no host services: used by the hosts that draw the screen themselves.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::common {

// The Unicode character that shows the byte. The control bytes 01h-1Fh show as their PC glyphs
// (faces, card suits, arrows, ...), byte 00h as a space and 7Fh as a house; none of the results
// is a control character.
uint16_t cp437Glyph(uint8_t character);

// The glyph of the byte in UTF-8: writes its 1 to 3 bytes to text and returns how many.
size_t cp437Utf8(uint8_t character, uint8_t (&text)[3]);

// The byte from 80h to FFh that shows as the Unicode character code. Returns false, with
// character left alone, when none of them does (the glyphs of 00h-7Fh are not searched: a
// terminal gives those characters as ASCII bytes).
bool cp437FromGlyph(uint32_t code, uint8_t& character);

}  // namespace platform::common
