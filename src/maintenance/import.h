// /A: every line of at most 64 characters of a text file becomes a tag record, after the
// existing ones or in place of them.
#pragma once
#include <stdint.h>

#include "support/str.h"

namespace morbel {

// Imports into the tag file at tagFilePath (a full path) from the file named by the argument as
// typed, or from standard input when fromStandardInput is set; answer 'O' or 'A' answers the
// question "Append or Overwrite" beforehand (0: it is asked). newTagFile: no tag file was found
// anywhere, and the import makes it at tagFilePath, naming it in its question. Never returns.
[[noreturn]] void importFromTextFile(const Str& argument, const Str& tagFilePath, uint8_t answer = 0,
                                     bool fromStandardInput = false, bool newTagFile = false);

}  // namespace morbel
