// The program's string: a byte string of 0 to 255 characters held in place, with no heap.
// Every operation that would make it longer than 255 characters cuts the result at 255.
// Characters are bytes of the PC character set and are never translated.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace morbel {

struct Str {
  static constexpr uint8_t capacity = 255;

  uint8_t length = 0;
  uint8_t chars[capacity];

  // Not constexpr on purpose: a structure of strings is then built in place, where a constant
  // default would have the compiler copy a whole image of it from the program's data.
  Str() : chars{} {}
  // A string about to be filled at once, for the file layer's line by line work: the characters
  // past length are left as they were, which spares clearing 255 bytes per line.
  struct Unfilled {};
  // cppcheck-suppress uninitMemberVar ; chars is filled up to length by the caller
  explicit Str(Unfilled) {}  // NOLINT(cppcoreguidelines-pro-type-member-init)
  // A string from a zero-terminated text, cut at 255.
  constexpr Str(const char* text) : chars{} {  // NOLINT: literals convert implicitly on purpose
    while (text[length] != 0 && length < capacity) {
      chars[length] = static_cast<uint8_t>(text[length]);
      ++length;
    }
  }

  // A string from count bytes, cut at 255.
  static Str fromBytes(const void* bytes, size_t count) {
    Str s{Unfilled{}};
    s.length = static_cast<uint8_t>(count < capacity ? count : capacity);
    __builtin_memcpy(s.chars, bytes, s.length);
    return s;
  }

  bool empty() const { return length == 0; }
  uint8_t operator[](size_t index) const { return chars[index]; }
  uint8_t last() const { return chars[length - 1]; }

  // Appends; returns false when something was cut.
  bool append(uint8_t c) {
    if (length == capacity) return false;
    chars[length++] = c;
    return true;
  }
  bool append(const Str& other) {
    for (uint8_t i = 0; i < other.length; ++i) {
      if (!append(other.chars[i])) return false;
    }
    return true;
  }

  // The first count characters (all of them when shorter).
  Str left(size_t count) const {
    Str s = *this;
    if (count < s.length) s.length = static_cast<uint8_t>(count);
    return s;
  }
  // The characters from 0-based index from on.
  Str from(size_t start) const {
    return start >= length ? Str() : fromBytes(chars + start, length - start);
  }

  // 1-based position of the first occurrence of needle, 0 when there is none (or needle is empty).
  size_t find(const Str& needle) const {
    if (needle.length == 0 || needle.length > length) return 0;
    for (size_t i = 0; i + needle.length <= length; ++i) {
      size_t k = 0;
      while (k < needle.length && chars[i + k] == needle.chars[k]) ++k;
      if (k == needle.length) return i + 1;
    }
    return 0;
  }
  size_t find(uint8_t c) const {
    for (size_t i = 0; i < length; ++i) {
      if (chars[i] == c) return i + 1;
    }
    return 0;
  }

  bool startsWith(const Str& prefix) const {
    if (prefix.length > length) return false;
    for (uint8_t i = 0; i < prefix.length; ++i) {
      if (chars[i] != prefix.chars[i]) return false;
    }
    return true;
  }

  friend bool operator==(const Str& a, const Str& b) {
    if (a.length != b.length) return false;
    for (uint8_t i = 0; i < a.length; ++i) {
      if (a.chars[i] != b.chars[i]) return false;
    }
    return true;
  }

  // Copies into a zero-terminated buffer of size bytes, cut to size - 1 characters.
  template <size_t size>
  void copyTo(char (&buffer)[size]) const {
    size_t n = length < size - 1 ? length : size - 1;
    for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(chars[i]);
    buffer[n] = 0;
  }
};

inline Str operator+(Str a, const Str& b) {
  a.append(b);
  return a;
}

}  // namespace morbel
