// The handles the Linux file services hand out: DOS handles are host file descriptors, and what
// the services keep about each (its kind, a seek kept for the next read, whether it is a CON
// handle or one that refuses writes) lives here, from the open to the close. Shared by the
// Linux files of the host seam; never included above the seam.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/file_services.h"

namespace platform::linux_host {

// Descriptors 0 to 2 belong to the process and are never closed here.
constexpr FileHandle lastProcessHandle = 2;

// Reads and writes go straight through; positions mean nothing on these.
bool isStream(const struct stat& info);
bool isNullDevice(const struct stat& info);

// What a handle opened here is (its file type and device) does not change while it is open,
// so the host is asked once per handle; the answer is dropped when the handle is closed. The
// process's own handles are asked each time: the process may change what they stand for.
//
// A seek from the start of a regular file is kept with the handle instead of being made at
// once, and the read that follows is made at that place (pread): a record drawn costs one
// system call, not a seek and a read. Any other operation that depends on the host's position
// (a second read, a write, a cut, a seek from elsewhere than the end) makes the seek first.
enum class KeptSeek : uint8_t { none, kept, readAfter };
struct HandleKind {
  int fd = -1;
  mode_t type = 0;  // the S_IFMT bits
  dev_t device = 0;
  KeptSeek seek = KeptSeek::none;  // readAfter: place is where the read at the kept place ended
  off_t place = 0;
  bool moved = false;  // a read, write or seek was asked: the position may be past the start
  off_t size = -1;     // a regular file: its size when it was opened
};

// The files the program may hold open at once besides the process's own handles, as on the
// other hosts: what is kept about them lies in a table of this size.
constexpr size_t mostOpenFiles = 32;

// A descriptor as a DOS handle: 4 (too many open files), the descriptor closed, beyond what a
// DOS handle can number or when mostOpenFiles are open already.
uint16_t handOut(int fd, FileHandle& handle);
// What the open found the handle to be; size is a regular file's size when it was opened.
void rememberKind(int fd, mode_t mode, dev_t device, off_t size = -1);
HandleKind* knownHandle(FileHandle handle);
// A read, write or seek of the handle: the position may be past the start from now on.
void noteMove(FileHandle handle);
// The kind of the handle (st_mode and st_rdev), from what was kept or from the host; 0 or errno.
int kindOf(FileHandle handle, struct stat& info);

// Handles opened on CON: descriptors of /dev/null, so their numbers stay unique among the open
// descriptors; their reads and writes are the console's (common/console_rows.h).
void noteConsoleHandle(int fd);
bool isConsoleHandle(FileHandle handle);
// Handles on files of other users that their owner may write and this user may not: open for
// reading only, so every write to them fails with 5 (access denied).
void noteWriteDenied(int fd);
bool refusesWrites(FileHandle handle);

// Everything kept about the handle dropped, at its close. True when it was a CON handle.
bool forgetHandle(FileHandle handle);

}  // namespace platform::linux_host
