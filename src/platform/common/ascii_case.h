// The case of ASCII letters, as DOS names have it: a to z are the upper-case A to Z, every other
// byte is its own case. Header-only, for the hosts whose C++ library has std::string_view (the
// Linux program and the in-memory host); MORBEL.COM does not include it.
#pragma once
#include <stddef.h>

#include <string>
#include <string_view>

namespace platform::common {

constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperAscii(c);
  return result;
}

// True when the texts are the same but for the case of ASCII letters.
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace platform::common
