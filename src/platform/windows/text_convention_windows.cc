// Text on Windows: CR LF, as every Windows editor writes it and as the DOS program did, for new
// files and exports; an append goes on in the file's own line end, so that a file from Linux
// stays LF; and any of CR LF, LF or a lone CR ends a line on reading. Editors there save UTF-8
// by now, so a tagline cut to its 64 bytes never splits a UTF-8 character; the import's figure
// counts the bytes read, which stays right for files past 2 GiB.
#include <windows.h>

#include "platform/text_convention.h"

namespace platform {

namespace {

constexpr TextConvention windowsText{true, LineEnd::crLf, true, true, true};

}  // namespace

const TextConvention& textConvention() { return windowsText; }

// The system's own letter case (the invariant rules, whatever the user's language), for the
// characters of the basic plane; a character beyond it comes back as it is.
uint32_t letterInCase(uint32_t codePoint, LetterCase wanted) {
  if (codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return codePoint;
  wchar_t c = static_cast<wchar_t>(codePoint);
  wchar_t mapped = c;
  const DWORD how = wanted == LetterCase::upper ? LCMAP_UPPERCASE : LCMAP_LOWERCASE;
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, how, &c, 1, &mapped, 1, nullptr, nullptr, 0) != 1) return codePoint;
  return static_cast<uint16_t>(mapped);
}

}  // namespace platform
