// The Linux file services' blocks (common/blocks.h): regular files read ahead and their writes
// held back in blocks of blockSize bytes, over the raw I/O of the host's system calls. Handles 0
// to 2 belong to the process and go straight through. Shared by the Linux files of the host
// seam; never included above the seam.
#pragma once
#include <stddef.h>
#include <sys/types.h>

#include "platform/common/blocks.h"

namespace platform::linux_host {

// A mebibyte: the kernel takes a write of a block into the page cache in large pieces, and an
// import writes 64 MB of records for a million lines; in blocks of 128 KiB its system time was
// a fifth more. A run touches a block's pages only as it fills them.
constexpr size_t blockSize = 1024 * 1024;

extern common::Blocks diskBlocks;

// Where the host's position of one descriptor of a disk file is, as a seek of the file services
// left it, so that a seek to where it already is needs no system call (an append places its
// line where the read of the file's end left it). Every transfer that moves the position, here
// and in the file services, and the descriptor's close forget it; a read at a place (pread)
// leaves it.
void notePosition(int fd, off_t place);
bool positionIs(int fd, off_t place);
void forgetPosition(int fd);

}  // namespace platform::linux_host
