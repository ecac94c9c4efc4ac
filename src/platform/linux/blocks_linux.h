// Disk files in large blocks: the Linux file services read a regular file ahead and hold its
// writes back in blocks of blockSize bytes, so that the program's small reads and writes (a
// 64-byte record, a text buffer's fill) take one system call per block instead of one each.
//
// What is held back is written out when the block is full, before any other operation on its
// handle (a seek, a size, a read, a cut, the close), before a read that may wait for data from
// outside (a pipe, a device), when the program asks (writeOutHeldWrites of the seam), at the end
// of the process, and at SIGTERM, SIGHUP and SIGQUIT (writeOutAfterSignal). A file read ahead is
// looked at once per block: its size is taken when a block is read.
//
// Handles 0 to 2 belong to the process and go straight through. Every function returns 0 or a
// DOS code. Shared by the Linux files of the host seam; never included above the seam.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

namespace platform::linux_host {

constexpr size_t blockSize = 128 * 1024;

// A read of a regular file at its position: from the handle's block, which a read of its own
// fills; transferred < count only at the end of the file. bytesLeft, when not negative, is what
// the file held from the position when it was opened: once the first read has taken that
// much, it is taken as the end without asking the host once more.
uint16_t blockRead(int fd, void* buffer, size_t count, size_t& transferred, off_t bytesLeft = -1);
// A write to a regular file at its position, held back in the handle's block. A held write that
// the disk did not take in full when it was written out makes this write take nothing
// (transferred 0): the program then reports the full disk.
uint16_t blockWrite(int fd, const void* buffer, size_t count, size_t& transferred);
// Before any other operation on the handle: its held writes written out and its read-ahead
// given back, so that the host's position is the program's. A disk that took fewer bytes than
// were held gives 101.
uint16_t settleBlock(int fd);
// The handle's held writes written out; its block stays for the writes to come.
uint16_t writeOutBlock(int fd);
// The size of a file being read ahead, as it was when its block was read (or, before that,
// when it was first asked); false for any other handle.
bool sizeFromBlock(int fd, off_t& size);
// The way of the many small reads and writes of an import or export, at the cost of a copy:
// true when the handle's block holds all count bytes asked (read ahead) or has room for them
// (held back; a write of a whole block or more never is), which it then hands out or takes;
// false, with nothing done, otherwise.
bool readFromBlock(int fd, void* buffer, size_t count);
bool writeIntoBlock(int fd, const void* buffer, size_t count);
// True when the handle has a block, which then takes the read or write (as blockRead and
// blockWrite) with its code.
bool readThroughBlock(int fd, void* buffer, size_t count, size_t& transferred, uint16_t& code);
bool writeThroughBlock(int fd, const void* buffer, size_t count, size_t& transferred,
                       uint16_t& code);
// settleBlock, then the handle's block is free for another; at the close of the handle.
uint16_t releaseBlock(int fd);
// Every held write written out; the first failure's code (101 for a short write).
uint16_t writeOutAll();
// Every held write written at its place in its file, from a signal handler: the process ends
// next, so nothing is kept in order for later.
void writeOutAfterSignal();

}  // namespace platform::linux_host
