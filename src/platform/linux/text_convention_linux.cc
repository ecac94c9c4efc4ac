// Text on Linux: what every editor and tool there reads and writes. A file written with LF lines
// must read as lines, an export must suit grep, sort and diff, and a name in UTF-8 must not be
// cut through a character. Files from DOS keep working: CR LF and a lone CR still end a line,
// a Ctrl-Z still ends the text, and an append to a CR LF file goes on in CR LF.
#include <locale.h>
#include <wctype.h>

#include "platform/linux/locale_linux.h"
#include "platform/text_convention.h"

namespace platform {

const TextConvention& textConvention() { return unixText; }

namespace {

// The C library's letter case of the user's locale where its character set is UTF-8 (so that,
// say, a Turkish locale's rules hold), else of its UTF-8 locale; loaded only when a letter
// beyond ASCII is first asked for, as few names hold one.
locale_t caseLocale() {
  static const locale_t chosen = [] {
    locale_t user = linux_host::localeIsUtf8() ? newlocale(LC_CTYPE_MASK, "", locale_t{}) : locale_t{};
    return user != locale_t{} ? user : newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  }();
  return chosen;
}

}  // namespace

uint32_t letterInCase(uint32_t codePoint, LetterCase wanted) {
  const locale_t locale = caseLocale();
  if (locale == locale_t{} || codePoint > 0x10FFFF) return codePoint;
  const wint_t c = static_cast<wint_t>(codePoint);
  const wint_t mapped = wanted == LetterCase::upper ? towupper_l(c, locale) : towlower_l(c, locale);
  return mapped <= 0x10FFFF ? static_cast<uint32_t>(mapped) : codePoint;
}

}  // namespace platform
