/*
 * Cuts and recases text by whole UTF-8 characters; text that does not decode gets a cut at the
 * plain limit or goes to properCase.
 */
#include "support/utf8.h"

#include "platform/letter_case.h"
#include "support/text.h"

namespace morbel {

size_t wholeCharacterCut(const Str& text, size_t limit) {
  if (text.length <= limit) return text.length;
  // A character that straddles the cut begins one to three bytes before it, and only
  // continuation bytes stand between its lead byte and the cut.
  size_t start = limit;
  while (start > 0 && limit - start < 3 && platform::utf8Continuation(text[start])) --start;
  if (start == limit) return limit;
  const Utf8Character found = utf8At(&text.chars[start], text.length - start);
  // With limit 2, the bytes 61 C3 A9 give start 1 and length 2; 1 + 2 passes the limit, so the cut
  // falls at 1.
  return found.kind == Utf8::character && start + found.length > limit ? start : limit;
}

Str properCaseUtf8(const Str& text) {
  for (size_t at = 0; at < text.length;) {
    const Utf8Character c = utf8At(&text.chars[at], text.length - at);
    // One undecodable sequence sends the whole text to properCase, so the second loop can use each
    // code point unchecked.
    if (c.kind != Utf8::character) return properCase(text);
    at += c.length;
  }
  constexpr size_t limit = Str::capacity - 1;
  Str result;
  bool wordStart = true;
  for (size_t at = 0; at < text.length;) {
    const Utf8Character c = utf8At(&text.chars[at], text.length - at);
    at += c.length;
    uint32_t codePoint = c.codePoint;
    if (codePoint < 0x80) {
      if (codePoint >= 'A' && codePoint <= 'Z') codePoint += 'a' - 'A';
      if (wordStart) codePoint = upperChar(static_cast<uint8_t>(codePoint));
    } else {
      codePoint = platform::smallLetter(codePoint);
      if (wordStart) codePoint = platform::capitalLetter(codePoint);
    }
    wordStart = c.codePoint == ' ' || c.codePoint == '-';
    uint8_t bytes[4];
    const size_t length = utf8Encode(codePoint, bytes);
    // Recasing can change the encoded length, so the new length is tested, and a character that
    // does not fit whole ends the result.
    if (result.length + length > limit) break;
    for (size_t i = 0; i < length; ++i) result.append(bytes[i]);
  }
  return result;
}

}  // namespace morbel
