// Letters on Linux: the C library's wide-character mapping of its UTF-8 locale, whatever the
// locale of the run is called; loaded when a letter beyond ASCII is first asked for.
#include <locale.h>
#include <wctype.h>

#include "platform/letter_case.h"

namespace platform {

uint32_t smallLetter(uint32_t codePoint) {
  static const locale_t letters = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (letters == locale_t{} || codePoint > 0x10FFFF) return codePoint;
  return static_cast<uint32_t>(towlower_l(static_cast<wint_t>(codePoint), letters));
}

}  // namespace platform
