// The case of ASCII letters, as DOS names have it: a to z are the upper-case A to Z, every other
// byte is its own case. Header-only, for the hosts whose C++ library has std::string_view (the
// Linux program and the in-memory host); MORBEL.COM does not include it.
#pragma once
#include <stddef.h>

#include <string_view>

#include "platform/common/bounded_text.h"

namespace platform::common {

constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Appends the text with its ASCII letters in upper case.
template <size_t Capacity>
void appendUpperAscii(BoundedText<Capacity>& to, std::string_view text) {
  for (const char c : text) to.append(upperAscii(c));
}

// True when the text holds no lower-case ASCII letter.
constexpr bool isUpperAscii(std::string_view text) {
  for (const char c : text) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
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
