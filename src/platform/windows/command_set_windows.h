// The command line of MORBEL.EXE, seen above the seam as platform/command_set.h (each host has
// its file, chosen when the program is built): the DOS program's, until this host offers what
// the host commands ask of it (platform/letter_case.h, platform/work_memory.h, readFileAt of
// platform/file_services.h, a plain screen and a translated MORBEL_TAG).
#pragma once

namespace platform {

// True where the host offers the commands beyond the DOS program's command line.
constexpr bool hostCommands = false;

}  // namespace platform
