// The sizes of the core's own buffers in MORBEL.COM, seen above the seam as
// platform/buffer_sizes.h (each host has its file, chosen when the program is built). The whole
// program, its data and its stack share one 64 KiB segment, so the buffers stay as small as the
// DOS program's were.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform {

// The text file layer's buffer: what one read of a text file asks DOS for, and how much of the
// lines written gathers before it goes to DOS.
constexpr uint16_t textBufferSize = 128;

// The command tail that the program joins of the host's arguments: DOS hands its tail over
// whole, so nothing is joined.
constexpr size_t joinedTailSize = 1;

// The records an export reads at once: one, as the DOS program read them; a run would take
// room that the segment does not have.
constexpr uint16_t recordRunSize = 1;

}  // namespace platform
