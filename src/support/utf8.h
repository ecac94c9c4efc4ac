// UTF-8 text in the core: where a cut may fall without splitting a character (the cut of a
// filled-in tagline). Which bytes form one character is the same for the core and every host
// (platform/characters.h).
#pragma once
#include <stddef.h>

#include "platform/characters.h"
#include "support/str.h"

namespace morbel {

using platform::Utf8;
using platform::Utf8Character;
using platform::utf8At;
using platform::utf8Encode;

// Where to cut text to at most limit bytes: limit (or the whole length when shorter), except
// where byte limit (counted from 0) is inside a valid UTF-8 sequence that begins before it:
// then the cut goes before that character. Bytes that do not form a valid sequence (text in the
// PC character set) are cut at limit.
size_t wholeCharacterCut(const Str& text, size_t limit);

// properCase (support/text.h) for UTF-8 text, in every script: each character in lower case,
// the first one and every one right after a space or a hyphen in upper case, the letters beyond
// ASCII by the host's rules (platform/letter_case.h). A letter may change its number of bytes;
// the result holds whole characters, at most 254 bytes as properCase's. Text that is not valid
// UTF-8 (a PC code page) gets properCase's rule, which changes only a to z and A to Z.
Str properCaseUtf8(const Str& text);

}  // namespace morbel
