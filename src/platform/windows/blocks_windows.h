// The Windows file services' blocks (common/blocks.h): disk files read ahead and their writes
// held back in blocks of blockSize bytes, over the raw I/O of ReadFile, WriteFile and
// SetFilePointerEx on the files' own handles. The blocks name a file by its DOS handle; the file
// services give its system handle (diskFileHandle). The console, NUL, pipes and the standard
// handles go straight through. Shared by the Windows files of the host seam; never included
// above the seam.
#pragma once
#include <windows.h>

#include <stddef.h>

#include "platform/common/blocks.h"

namespace platform::windows_host {

// A mebibyte, as on Linux: each ReadFile or WriteFile is a transfer of the system (under Wine
// a system call of the host and more), so an import of a million lines that wrote its 64-byte
// records one call each spent most of its time there.
constexpr size_t blockSize = 1024 * 1024;

extern common::Blocks diskBlocks;

// The system handle of an open disk file of the file services by its DOS handle;
// INVALID_HANDLE_VALUE for any other. Reads only the services' table: the control handler's
// thread calls it while the program's thread is held.
HANDLE diskFileHandle(int file);

// As diskFileHandle, for a transfer or a move at the handle's own position: the system's
// position, which a read at a place may have left elsewhere, is put back there first (code
// says when that failed).
HANDLE placedFileHandle(int file, uint16_t& code);

}  // namespace platform::windows_host
