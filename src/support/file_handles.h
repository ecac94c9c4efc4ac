// Host handles opened by name for the text and record files: the name kept in the file's own
// record, the empty name standing for a standard handle, every failure noted.
#pragma once
#include <stdint.h>

#include "platform/file_services.h"
#include "support/str.h"

namespace morbel {

// The longest name a file keeps, and the room it is kept in.
constexpr uint8_t maximumFileName = 79;
using FileName = char[maximumFileName + 1];

enum class OpenMode : uint8_t { readOnly, readWrite, create, createNew, readIfThere };

// Keeps name, cut to 79 characters, in kept and opens it: readOnly and readWrite open an existing
// file, create creates or empties one, createNew creates one that is not there. The empty name
// opens nothing and gives standard input (readOnly) or standard output. Returns false, with the
// code noted, when the opening failed; for createNew, false with nothing noted when an entry of
// the name is there (platform::codeFileExists). readIfThere opens an existing file that is only
// read with the host's access for such a file (platform::readingAccess): false, with nothing
// noted, when it does not open, as a file that is not there for the run.
bool openNamed(const Str& name, OpenMode mode, FileName& kept, platform::FileHandle& handle);

// Locks the open file named name against other runs (platform::lockFile); a failure is noted.
// A wait of more than a second shows one line that names the file and says that Ctrl-C gives
// up; MORBEL_WAIT (whole seconds) bounds the whole wait, which then fails with the lock
// violation (33).
void lockHandle(platform::FileHandle handle, platform::LockKind kind, const FileName& name);

// Closes the handle; a failure is noted. The host never closes the standard handles of the
// process, so the empty name's standard input and output stay open.
void closeHandle(platform::FileHandle handle);

}  // namespace morbel
