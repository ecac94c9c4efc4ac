#include "support/utf8.h"

namespace morbel {

namespace {

bool continuation(uint8_t c) { return (c & 0xC0) == 0x80; }

}  // namespace

Utf8Character utf8At(const uint8_t* bytes, size_t count) {
  const uint8_t lead = bytes[0];
  if (lead < 0x80) return {Utf8::character, 1, lead};
  uint8_t length = 0;
  uint32_t codePoint = 0;
  // The range the second byte must lie in rules out overlong forms, surrogates and code points
  // beyond U+10FFFF at once.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Utf8::invalid, 0, 0};
  }
  for (uint8_t i = 1; i < length; ++i) {
    if (i >= count) return {Utf8::incomplete, 0, 0};
    const uint8_t b = bytes[i];
    if (!continuation(b) || (i == 1 && (b < low || b > high))) return {Utf8::invalid, 0, 0};
    codePoint = codePoint << 6 | (b & 0x3Fu);
  }
  return {Utf8::character, length, codePoint};
}

size_t utf8Encode(uint32_t codePoint, uint8_t (&bytes)[4]) {
  if (codePoint < 0x80) {
    bytes[0] = static_cast<uint8_t>(codePoint);
    return 1;
  }
  size_t length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
  constexpr uint8_t leads[5] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (size_t i = length - 1; i > 0; --i) {
    bytes[i] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
    codePoint >>= 6;
  }
  bytes[0] = static_cast<uint8_t>(leads[length] | codePoint);
  return length;
}

size_t wholeCharacterCut(const Str& text, size_t limit) {
  if (text.length <= limit) return text.length;
  // A character that straddles the cut begins one to three bytes before it, and only
  // continuation bytes stand between its lead byte and the cut.
  size_t start = limit;
  while (start > 0 && limit - start < 3 && continuation(text[start])) --start;
  if (start == limit) return limit;
  const Utf8Character found = utf8At(&text.chars[start], text.length - start);
  return found.kind == Utf8::character && start + found.length > limit ? start : limit;
}

}  // namespace morbel
