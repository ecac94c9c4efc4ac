// File names that the user typed on the command line in the host's own form.
#pragma once
#include <stddef.h>

namespace platform {

// The name under which the program reaches the file that a file argument (the argument after
// /A, /C or /F) names, zero-terminated in name. Where the host's names are not DOS names, a
// host path ("./Draft 2026.txt") becomes the DOS path of the file it names, a new file being
// made under that very name. False when the argument is to be taken as typed: a DOS path, or a
// name that the program reads as that very file anyway.
bool translateFileArgument(const char* typed, char (&name)[256]);

}  // namespace platform
