// Room for a run's working table, beyond the core's fixed buffers: the table of the records seen
// that the removal of duplicates keeps, some bytes a record.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform {

// A region of bytes bytes, zero-filled, 8-byte aligned, for the rest of the run; nullptr when
// the host cannot give that much. One region at a time: a second call gives back the first.
void* workMemory(uint64_t bytes);

}  // namespace platform
