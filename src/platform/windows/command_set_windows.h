// The command line of MORBEL.EXE, seen above the seam as platform/command_set.h (each host has
// its file, chosen when the program is built): the DOS program's commands and, where those give
// the usage hint, the ones the Linux program has besides (a tagline on standard output, a search,
// taking a tagline from a message, duplicates and deletion, a check before an import, answers on
// the command line, "-" for the standard streams, --help and --version).
#pragma once

namespace platform {

// True where the host offers the commands beyond the DOS program's command line.
constexpr bool hostCommands = true;

// The closing lines of --help that are the host's own: a signature file made by /P, where the
// tag file is looked for, and where the manual is (the README beside the program, as the zip
// installs it).
inline constexpr const char* helpClosing[] = {
    "          morbel /D 12; morbel /T received.msg; morbel /P > signature.txt",
    "",
    "MORBEL_TAG names the tag file; without it MORBEL.TAG is looked for in the current",
    "directory, then along PATH, then in %APPDATA%\\morbel, then beside MORBEL.EXE.",
    "The manual: README.TXT beside MORBEL.EXE.",
};

}  // namespace platform
