// /T: the tagline of a message taken into the tag file, as an offline reader's "take" key does.
#pragma once
#include "support/str.h"

namespace morbel {

// Finds the tagline of the message file named by the argument as typed: the last line that
// begins "... " above a tear line ("---") or an origin line (" * Origin:"), else the last line
// that begins "MorBEL 1.30 - ", each without that beginning and its trailing spaces. Adds it to
// the tag file at tagFilePath (a full path) unless a record holds it already or it is longer than
// a record, and says which; never returns. Status 0 when the tagline is in the tag file
// afterwards, 1 when the message has none or it is too long.
[[noreturn]] void takeTagline(const Str& argument, const Str& tagFilePath);

// The tagline of a message as takeTagline finds it, line by line: give each line to takeLine,
// then found says whether there is one, and tagline holds it.
struct TaglineSearch {
  Str dotted;  // the last "... " line so far
  bool dottedSeen = false;
  Str tagline;
  bool fromTearLine = false;
  bool found = false;
};
void takeLine(TaglineSearch& search, const Str& line);

}  // namespace morbel
