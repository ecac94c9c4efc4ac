// /C: the whole tag file written out as a text file, one line per record.
#pragma once
#include <stdint.h>

#include "support/str.h"

namespace morbel {

// Exports the tag file at tagFilePath (a full path) to the file named by the argument as typed,
// or to standard output when toStandardOutput is set; answer 'Y' or 'N' answers the question
// "Overwrite" beforehand (0: it is asked). Never returns.
[[noreturn]] void exportToTextFile(const Str& argument, const Str& tagFilePath, uint8_t answer = 0,
                                   bool toStandardOutput = false);

}  // namespace morbel
