// Letters on Linux: the C library's wide-character mapping of the user's locale where its
// character set is UTF-8 (so that, say, a Turkish locale's rules hold), else of its UTF-8 locale
// C.UTF-8; loaded when a letter beyond ASCII is first asked for, as few runs meet one.
#include <locale.h>
#include <wctype.h>

#include "platform/letter_case.h"
#include "platform/linux/locale_linux.h"

namespace platform {

namespace {

locale_t letters() {
  static const locale_t chosen = [] {
    if (linux_host::localeIsUtf8()) return linux_host::userLocale();
    return newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  }();
  return chosen;
}

// The mapped letter, or the code point itself where there are no letters to map by or the
// mapping leaves Unicode.
uint32_t mapped(uint32_t codePoint, wint_t (*map)(wint_t, locale_t)) {
  const locale_t locale = letters();
  if (locale == locale_t{} || codePoint > 0x10FFFF) return codePoint;
  const wint_t letter = map(static_cast<wint_t>(codePoint), locale);
  return letter <= 0x10FFFF ? static_cast<uint32_t>(letter) : codePoint;
}

}  // namespace

uint32_t smallLetter(uint32_t codePoint) { return mapped(codePoint, towlower_l); }

uint32_t capitalLetter(uint32_t codePoint) { return mapped(codePoint, towupper_l); }

}  // namespace platform
