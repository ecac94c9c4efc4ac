#include "platform/linux/locale_linux.h"

#include <langinfo.h>
#include <string.h>
#include <wchar.h>

namespace platform::linux_host {

// Loading a locale reads its files, which costs more than the rest of a tagline run: it is done
// only when a character beyond ASCII is first shown, typed or changed in case.
locale_t userLocale() {
  static const locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t{});
  return user;
}

bool localeIsUtf8() {
  static const bool utf8 = [] {
    const locale_t user = userLocale();
    return user != locale_t{} && strcmp(nl_langinfo_l(CODESET, user), "UTF-8") == 0;
  }();
  return utf8;
}

// The widths of the C library's UTF-8 locale, whatever the locale of the run is called; it is
// loaded only when a width is first asked for, as few runs need one.
uint8_t unicodeWidth(uint32_t codePoint) {
  static const locale_t widths = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (widths == locale_t{} || codePoint > 0x10FFFF) return 0;
  const locale_t previous = uselocale(widths);
  const int width = wcwidth(static_cast<wchar_t>(codePoint));
  uselocale(previous);
  return width == 1 || width == 2 ? static_cast<uint8_t>(width) : 0;
}

}  // namespace platform::linux_host
