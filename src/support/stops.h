// The program's own refusals. Each writes to the console and ends the run with the host's status
// for it (platform::refusalStatus: 0 on DOS); none returns.
#pragma once
#include "platform/file_services.h"
#include "support/str.h"

namespace morbel {

// "Type MORBEL ? or MORBEL /H for help."
[[noreturn]] void stopUsage();
// "Path or file not found: " and the name unchanged, with a bell.
[[noreturn]] void stopNotFound(const Str& name);
// "You can't use this filename.", with a bell.
[[noreturn]] void stopReservedName();
// That the tag file at path is shared and this user may not change it, with a bell, and where
// the manual tells how to import into a tag file of one's own.
[[noreturn]] void stopTagFileShared(const Str& path);

// Refuses a full path that is the tag file with stopReservedName: a path with "MORBEL.TAG" in it,
// or one that leads to the very file at tagFilePath under another name (a link, another drive
// letter), whose records a write there would break. Returns when path is another file.
void stopIfTagFile(const Str& path, const Str& tagFilePath);
// The same refusal for a standard stream that the shell opened on the tag file (an import from
// "- < MORBEL.TAG", an export to "- >> MORBEL.TAG"). Returns when the stream is another file.
void stopIfStreamIsTagFile(platform::FileHandle stream, const Str& tagFilePath);

}  // namespace morbel
