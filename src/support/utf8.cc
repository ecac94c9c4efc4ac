#include "support/utf8.h"

#include <stdint.h>

namespace morbel {

namespace {

bool continuation(uint8_t c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t wholeCharacterCut(const Str& text, size_t limit) {
  if (text.length <= limit) return text.length;
  // A character that straddles the cut begins one to three bytes before it, and only
  // continuation bytes stand between its lead byte and the cut.
  size_t start = limit;
  while (start > 0 && limit - start < 3 && continuation(text[start])) --start;
  const uint8_t lead = text[start];
  if (start == limit || lead < 0xC2 || lead > 0xF4) return limit;
  const size_t end = start + (lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4);
  if (end <= limit || end > text.length) return limit;
  // A valid sequence: the second byte's range leaves out overlong forms (after E0 and F0), UTF-16
  // surrogates (after ED) and code points above U+10FFFF (after F4); the rest are continuation
  // bytes.
  const uint8_t second = text[start + 1];
  if (second < (lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80) ||
      second > (lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF)) {
    return limit;
  }
  for (size_t i = start + 2; i < end; ++i) {
    if (!continuation(text[i])) return limit;
  }
  return start;
}

}  // namespace morbel
