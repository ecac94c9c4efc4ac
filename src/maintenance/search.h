// /S: the taglines that hold a text, whatever the case of its letters, each with its record
// number, on standard output.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "support/str.h"

namespace morbel {

// Lists on standard output, as "number:tagline", every record of the tag file at tagFilePath (a
// full path) whose text holds text in any letter case (every record for an empty text). Ends the
// run with status 0 when a record was listed, 1 when none was; never returns.
[[noreturn]] void searchTagFile(const Str& text, const Str& tagFilePath);

// The text with its letters small: ASCII letters always, and where the host's text is UTF-8 the
// letters of every script (platform/letter_case.h). Bytes that form no UTF-8 character stay as
// they are. Writes at most room bytes to folded and returns how many.
size_t smallLetters(const uint8_t* text, size_t length, bool utf8, uint8_t* folded, size_t room);

// True when the needle (already in small letters) occurs in the record's text (its bytes up to
// the trailing spaces) in any letter case.
bool recordHolds(const uint8_t* record, size_t length, const uint8_t* needle, size_t needleLength,
                 bool utf8);

}  // namespace morbel
