// UTF-8 text: where a cut may fall without splitting a character.
#pragma once
#include <stddef.h>

#include "support/str.h"

namespace morbel {

// Where to cut text to at most limit bytes: limit (or the whole length when shorter), except
// where byte limit (counted from 0) is inside a valid UTF-8 sequence that begins before it:
// then the cut goes before that character. Bytes that do not form a valid sequence (text in the
// PC character set) are cut at limit.
size_t wholeCharacterCut(const Str& text, size_t limit);

}  // namespace morbel
