// The Linux file services' blocks (common/blocks.h): regular files read ahead and their writes
// held back in blocks of blockSize bytes, over the raw I/O of the host's system calls. Handles 0
// to 2 belong to the process and go straight through. Shared by the Linux files of the host
// seam; never included above the seam.
#pragma once
#include <stddef.h>

#include "platform/common/blocks.h"

namespace platform::linux_host {

// A mebibyte: the kernel takes a write of a block into the page cache in large pieces, and an
// import writes 64 MB of records for a million lines; in blocks of 128 KiB its system time was
// a fifth more. A run touches a block's pages only as it fills them.
constexpr size_t blockSize = 1024 * 1024;

extern common::Blocks diskBlocks;

}  // namespace platform::linux_host
