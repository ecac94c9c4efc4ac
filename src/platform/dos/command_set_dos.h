// The command line of MORBEL.COM, seen above the seam as platform/command_set.h (each host has
// its file, chosen when the program is built): exactly the DOS program's. The commands that
// other hosts add are not built into the program, whose one segment has no room to spare.
#pragma once

namespace platform {

// True where the host offers the commands beyond the DOS program's command line.
constexpr bool hostCommands = false;

}  // namespace platform
