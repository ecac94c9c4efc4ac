// /A: every line of at most 64 characters of a text file becomes a tag record, after the
// existing ones or in place of them.
#pragma once
#include "support/str.h"

namespace morbel {

// Imports into the tag file at tagFilePath (a full path) from the file named by the argument as
// typed; never returns.
[[noreturn]] void importFromTextFile(const Str& argument, const Str& tagFilePath);

}  // namespace morbel
