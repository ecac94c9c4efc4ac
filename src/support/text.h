// Text utilities: letter case and trailing spaces. Only the 26 unaccented ASCII letters ever
// change; every other byte, bytes 80h-FFh included, passes through as it is. Pure functions:
// each takes its argument by value and returns a new string of at most 255 characters.
#pragma once
#include "support/str.h"

namespace morbel {

// a-z become A-Z; any other byte unchanged.
uint8_t upperChar(uint8_t c);
Str upperCase(Str s);
Str lowerCase(Str s);

// Lower-cases the string, then upper-cases its first character and every character right after
// a space or a hyphen. The result has at most 254 characters.
Str properCase(Str s);

// The string without its trailing run of spaces (only 20h counts).
Str trimRight(const Str& s);

// How many of the length bytes are left without their trailing run of spaces.
uint8_t lengthWithoutTrailingSpaces(const uint8_t* bytes, uint8_t length);

}  // namespace morbel
