// The main job: one tagline at random from the tag file, personalised with the name from
// "msginf", appended as the last line of the message file.
#pragma once
#include "support/str.h"

namespace morbel {

// The names for the placeholders @N, @F and @L; all empty unless "msginf" gives a name.
struct NameFields {
  Str fullName;
  Str firstName;
  Str lastName;
};

// Appends a tagline from the tag file at tagFilePath (a full path) to the file messageFilePath
// (as the command line gives it), after an empty line when blankLine is set; never returns.
[[noreturn]] void insertTagline(const Str& tagFilePath, const Str& messageFilePath, bool blankLine);

// Fills names from the second line of "msginf" in the current directory, when that file is there
// to be read (see openTextReadIfThere); otherwise the names stay empty.
void loadNameFields(NameFields& names);

// Replaces the first @N, @F and @L (in that order, any letter case) of tagline by the names.
Str substitutePlaceholders(Str tagline, const NameFields& names);

// Writes the empty line when blankLine is set, then "MorBEL 1.30 - " with the tagline, to the
// message file at messageFilePath (a full path).
void appendTagline(const Str& messageFilePath, bool blankLine, const Str& tagline);

}  // namespace morbel
