// What the Linux console takes from the locale: whether its character set is UTF-8, and how
// wide a terminal shows a Unicode character.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <stdint.h>

namespace platform::linux_host {

// The locale's character set is UTF-8, by the name the environment gives the locale (LC_ALL,
// then LC_CTYPE, then LANG, as the C library chooses).
bool localeIsUtf8();

// The cells a Unicode character takes on the terminal: 1 or 2, or 0 for a character that is not
// to be shown as itself (a control, format or combining character, or any when the width of
// characters cannot be known).
uint8_t unicodeWidth(uint32_t codePoint);

}  // namespace platform::linux_host
