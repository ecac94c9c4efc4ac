// Letters on Windows: the system's own letter case (its invariant rules, whatever the user's
// language), for the characters of the basic plane; a character beyond it comes back as it is.
#include <windows.h>

#include "platform/letter_case.h"

namespace platform {

namespace {

uint32_t mapped(uint32_t codePoint, DWORD how) {
  if (codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return codePoint;
  const wchar_t c = static_cast<wchar_t>(codePoint);
  wchar_t letter = c;
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, how, &c, 1, &letter, 1, nullptr, nullptr, 0) != 1) return codePoint;
  return static_cast<uint16_t>(letter);
}

}  // namespace

uint32_t smallLetter(uint32_t codePoint) { return mapped(codePoint, LCMAP_LOWERCASE); }

uint32_t capitalLetter(uint32_t codePoint) { return mapped(codePoint, LCMAP_UPPERCASE); }

}  // namespace platform
