// The command line of MORBEL.EXE, seen above the seam as platform/command_set.h (each host has
// its file, chosen when the program is built): the DOS program's commands and, where those give
// the usage hint, the ones the Linux program has besides (a tagline on standard output, a search,
// taking a tagline from a message, duplicates and deletion, a check before an import, answers on
// the command line, "-" for the standard streams, --help and --version).
#pragma once

namespace platform {

// True where the host offers the commands beyond the DOS program's command line.
constexpr bool hostCommands = true;

}  // namespace platform
