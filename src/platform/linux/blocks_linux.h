// The Linux file services' blocks (common/blocks.h): regular files read ahead and their writes
// held back in blocks of blockSize bytes, over the raw I/O of the host's system calls. Handles 0
// to 2 belong to the process and go straight through. Shared by the Linux files of the host
// seam; never included above the seam.
#pragma once
#include <stddef.h>

#include "platform/common/blocks.h"

namespace platform::linux_host {

constexpr size_t blockSize = 128 * 1024;

extern common::Blocks diskBlocks;

}  // namespace platform::linux_host
