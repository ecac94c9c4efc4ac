// /C: the whole tag file written out as a text file, one line per record.
#pragma once
#include "support/str.h"

namespace morbel {

// Exports the tag file at tagFilePath (a full path) to the file named by the argument as typed;
// never returns.
[[noreturn]] void exportToTextFile(const Str& argument, const Str& tagFilePath);

}  // namespace morbel
