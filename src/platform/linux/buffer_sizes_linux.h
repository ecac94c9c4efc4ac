// The sizes of the core's own buffers in the Linux program, seen above the seam as
// platform/buffer_sizes.h (each host has its file, chosen when the program is built). Memory is
// plentiful here and a system call costs more than many lines of work, so a text file is read
// and written a large piece at a time.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform {

// The text file layer's buffer: what one read of a text file asks the host for, and how much of
// the lines written gathers before it goes to the host. Within the 16-bit counts of the file
// services.
constexpr uint16_t textBufferSize = 16 * 1024;

// The command tail that the program joins of the host's arguments (hostArguments), past which it
// is cut. DOS limits its tail to 127 bytes; a shell's command line is longer.
constexpr size_t joinedTailSize = 64 * 1024;

// The records an export reads at once: as many whole 64-byte records as one read of the host
// takes within its 16-bit count, a read of the host for about a thousand lines instead of one
// each.
constexpr uint16_t recordRunSize = 1023;

// The longest host path that the host's own names take, its terminating zero left out (Linux's
// PATH_MAX less one): the room of the host paths that the DOS view and the host services keep.
// A path that does not fit is refused, never shortened.
constexpr size_t hostPathSize = 4095;

}  // namespace platform
