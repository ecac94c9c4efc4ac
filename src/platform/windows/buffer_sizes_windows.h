// The sizes of the core's own buffers in the Windows program, seen above the seam as
// platform/buffer_sizes.h. A call into the system costs far more than a line of work, so a text
// file is read and written a large piece at a time, as on Linux.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform {

// The text file layer's buffer: what one read of a text file asks the host for, and how much of
// the lines written gathers before it goes to the host. Within the 16-bit counts of the file
// services.
constexpr uint16_t textBufferSize = 16 * 1024;

// The command tail that the program joins of the host's arguments (hostArguments), past which it
// is cut. Windows allows a command line of 32767 characters.
constexpr size_t joinedTailSize = 64 * 1024;

// The records an export reads at once: as many whole 64-byte records as one read of the host
// takes within its 16-bit count, as on Linux.
constexpr uint16_t recordRunSize = 1023;

// The longest host path of the DOS view, in bytes of UTF-8, its terminating zero left out: what
// the longest of Windows' full paths that the host services take (MAX_PATH * 4 characters)
// needs at the least. A path that does not fit is refused, never shortened.
constexpr size_t hostPathSize = 4095;

}  // namespace platform
