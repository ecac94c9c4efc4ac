// Letters on Windows: the system's linguistic letter case (LCMAP_LINGUISTIC_CASING, the simple
// case mappings of Unicode, as the C library of Linux has them) by the invariant rules, whatever
// the user's language, for the characters of every plane (the letters of Deseret or Adlam beyond
// the basic plane among them). The system's default rules are those of its file names, which
// leave letters out (a dotless i has no capital I there, final sigma no capital sigma, the
// capital sharp s no small letter).
#include <windows.h>

#include "platform/letter_case.h"

namespace platform {

namespace {

// A character of the basic plane is one UTF-16 unit, one beyond it a pair of surrogates; a
// mapping that gives anything but one character back (a letter whose other case is two, as
// the capital of sharp s is "SS" in some rules) leaves the character as it is.
uint32_t mapped(uint32_t codePoint, DWORD how) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return codePoint;
  wchar_t units[2];
  int count = 1;
  if (codePoint <= 0xFFFF) {
    units[0] = static_cast<wchar_t>(codePoint);
  } else {
    units[0] = static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    count = 2;
  }
  wchar_t letter[2] = {0, 0};
  const int got =
      LCMapStringEx(LOCALE_NAME_INVARIANT, how, units, count, letter, 2, nullptr, nullptr, 0);
  const uint32_t first = static_cast<uint16_t>(letter[0]);
  if (got == 1 && (first < 0xD800 || first > 0xDFFF)) return first;
  const uint32_t second = got == 2 ? static_cast<uint16_t>(letter[1]) : 0;
  if (got == 2 && first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF)
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  return codePoint;
}

}  // namespace

uint32_t smallLetter(uint32_t codePoint) {
  return mapped(codePoint, LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING);
}

uint32_t capitalLetter(uint32_t codePoint) {
  return mapped(codePoint, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING);
}

}  // namespace platform
