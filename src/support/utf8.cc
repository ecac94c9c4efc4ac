#include "support/utf8.h"

namespace morbel {

size_t wholeCharacterCut(const Str& text, size_t limit) {
  if (text.length <= limit) return text.length;
  // A character that straddles the cut begins one to three bytes before it, and only
  // continuation bytes stand between its lead byte and the cut.
  size_t start = limit;
  while (start > 0 && limit - start < 3 && platform::utf8Continuation(text[start])) --start;
  if (start == limit) return limit;
  const Utf8Character found = utf8At(&text.chars[start], text.length - start);
  return found.kind == Utf8::character && start + found.length > limit ? start : limit;
}

}  // namespace morbel
