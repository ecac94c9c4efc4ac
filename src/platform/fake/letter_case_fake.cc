// Letters on the in-memory host: the test machine's C library, in its UTF-8 locale, as the Linux
// program has them.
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
