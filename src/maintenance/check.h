// /K: what an import of a text file would leave out or add twice, told line by line before
// anything is changed.
#pragma once
#include "support/str.h"

namespace morbel {

// Lists on standard output, as "line: reason: text", the lines of the file named by the argument
// as typed (standard input when fromStandardInput is set) that an import into the tag file at
// tagFilePath (a full path; empty when there is no tag file yet, which a first import makes)
// would leave out (too long, with their length in bytes), those that a record of the tag file
// holds already, and, where the host's text is UTF-8, those that are not
// valid UTF-8. Changes nothing. Status 0 when no line is listed, 1 otherwise; never returns.
[[noreturn]] void checkBeforeImport(const Str& argument, bool fromStandardInput, const Str& tagFilePath);

// True when the text is well-formed UTF-8 throughout.
bool validUtf8(const Str& text);

}  // namespace morbel
