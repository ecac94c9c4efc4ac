// The main job: one tagline at random from the tag file, personalised with the name from
// "msginf", appended as the last line of the message file.
#pragma once
#include "support/str.h"

// The names for the placeholders @N, @F and @L; all empty unless "msginf" gives a name.
struct NameFields {
  Str fullName;
  Str firstName;
  Str lastName;
};

extern NameFields nameFields;

// Appends a tagline to messageFilePath; never returns.
[[noreturn]] void insertTagline();

// Fills nameFields from the second line of "msginf" in the current directory.
void loadNameFields();

// Replaces the first @N, @F and @L (in that order, any letter case) of tagline by the names.
Str substitutePlaceholders(Str tagline, const NameFields& names);

// Writes the optional empty line and "MorBEL 1.30 - " with the tagline to the message file.
void appendTagline(const Str& tagline);
