#include "platform/linux/locale_linux.h"

#include <locale.h>
#include <stdlib.h>
#include <wchar.h>

#include <initializer_list>
#include <string_view>


namespace platform::linux_host {

namespace {

// True when text begins with start (in lower case), whatever the case of text's letters.
bool startsIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != start[i]) return false;
  }
  return true;
}

}  // namespace

// Read from the name alone: loading the locale itself costs more than the rest of a tagline run.
bool localeIsUtf8() {
  std::string_view name;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = ::getenv(variable);
    name = value != nullptr ? value : "";
    if (!name.empty()) break;
  }
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view codeset = name.substr(dot + 1);
  return startsIgnoringCase(codeset, "utf-8") || startsIgnoringCase(codeset, "utf8");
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
