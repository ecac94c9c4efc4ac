// What the Linux console takes from the locale: whether its character set is UTF-8, and how
// wide a terminal shows a Unicode character.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <locale.h>
#include <stdint.h>

namespace platform::linux_host {

// The user's locale of characters, as the C library chooses it from LC_ALL, LC_CTYPE and LANG;
// loaded with the first call, as few runs need it. locale_t{} when the C library has no locale
// of that name (one that is not installed).
locale_t userLocale();

// The character set of the user's locale is UTF-8, as the C library says of it. A locale that
// the C library does not have leaves the C locale, whose character set is ASCII.
bool localeIsUtf8();

// The cells a Unicode character takes on the terminal: 1 or 2, or 0 for a character that is not
// to be shown as itself (a control, format or combining character, or any when the width of
// characters cannot be known).
uint8_t unicodeWidth(uint32_t codePoint);

}  // namespace platform::linux_host
