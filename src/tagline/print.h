// /P: a tagline drawn and filled in as the insertion does, written to standard output, for a
// mail or news client that takes a program's output as the signature.
#pragma once
#include "support/str.h"

namespace morbel {

// Writes "MorBEL 1.30 - " and a tagline from the tag file at tagFilePath (a full path), its
// names filled in from "msginf", as one line to standard output; never returns.
[[noreturn]] void printTagline(const Str& tagFilePath);

}  // namespace morbel
