// /U and /D: records removed from the tag file, in place, in an order that a crash or a kill at
// any moment leaves every record that was to stay in the file (one may then stand twice).
#pragma once
#include <stdint.h>

#include "support/str.h"

namespace morbel {

// Removes every record of the tag file at tagFilePath (a full path) that repeats an earlier one
// byte for byte, keeping the first, and says how many went; never returns.
[[noreturn]] void removeDuplicates(const Str& tagFilePath);

// Removes record number (from 1, as /S numbers the records) and says which it was; status 1,
// with nothing changed, when there is no such record. Never returns.
[[noreturn]] void deleteRecord(uint64_t number, const Str& tagFilePath);

}  // namespace morbel
