// The program's own refusals and the help screen. Each writes to the console and ends the run
// with exit status 0; none returns.
#pragma once
#include "support/str.h"

[[noreturn]] void showHelp();
// "Type MORBEL ? or MORBEL /H for help."
[[noreturn]] void stopUsage();
// "Path or file not found: " and the name unchanged, with a bell.
[[noreturn]] void stopNotFound(const Str& name);
// "You can't use this filename.", with a bell.
[[noreturn]] void stopReservedName();
