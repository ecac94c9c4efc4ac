// Reads, writes, seeks, sizes and closes of the Linux file services' handles: regular files
// through the blocks (common/blocks.h), CON through the console's rows (common/console_rows.h), pipes and devices
// straight through; host errors become DOS codes through dosError (dos_errors.h).
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/common/console_rows.h"
#include "platform/common/screen_model.h"
#include "platform/file_services.h"
#include "platform/linux/blocks_linux.h"
#include "platform/linux/dos_errors.h"
#include "platform/linux/file_handles_linux.h"
#include "platform/linux/system.h"

namespace platform {

namespace {

using linux_host::dosError;
using linux_host::HandleKind;
using linux_host::isConsoleHandle;
using linux_host::kindOf;
using linux_host::KeptSeek;
using linux_host::knownHandle;
using linux_host::lastProcessHandle;
using linux_host::isStream;
using linux_host::noteMove;

// Only a handle that this run opened: the process's own may share their position with others.
void keepPosition(FileHandle handle, off_t place) {
  if (handle > lastProcessHandle) linux_host::notePosition(handle, place);
}

// Makes the seek kept with the handle, if any: the host's position is then the program's. A
// host position already there (see linux_host::positionIs) is left as it is.
uint16_t makeKeptSeek(FileHandle handle) {
  HandleKind* kind = knownHandle(handle);
  if (kind == nullptr || kind->seek == KeptSeek::none) return 0;
  kind->seek = KeptSeek::none;
  if (linux_host::positionIs(handle, kind->place)) return 0;
  off_t position = 0;
  const int error = linux_host::sys::lseek(handle, kind->place, SEEK_SET, position);
  if (error == 0) keepPosition(handle, position);
  return dosError(error);
}

// The read at the kept place: count bytes, fewer only at the end of the file.
uint16_t readAtKeptPlace(HandleKind& kind, void* buffer, uint16_t count, uint16_t& transferred) {
  size_t total = 0;
  int error = 0;
  while (total < count) {
    size_t part = 0;
    error = linux_host::sys::pread(kind.fd, static_cast<char*>(buffer) + total, count - total,
                              kind.place + static_cast<off_t>(total), part);
    if (error != 0 || part == 0) break;
    total += part;
  }
  kind.place += static_cast<off_t>(total);
  kind.seek = KeptSeek::readAfter;
  transferred = static_cast<uint16_t>(total);
  return dosError(error);
}

// A regular file is read ahead in blocks (common/blocks.h). Before a read of anything else,
// which may wait for data from outside, the writes held back are written out. A pipe may
// deliver less than is coming: unless the caller takes what has arrived (whole false), it is
// read until count bytes or the end came; only a terminal (a character device) always ends a
// read early, at the end of its line.
// A read that the handle's block does not serve as it is: out of line, so that the read of a
// record from a block, once a record in an export, costs only its own few steps.
[[gnu::noinline]] uint16_t readUnheld(FileHandle handle, void* buffer, uint16_t count, bool whole,
                                      uint16_t& transferred) {
  transferred = 0;
  size_t got = 0;
  if (uint16_t code = 0; linux_host::diskBlocks.readThroughBlock(handle, buffer, count, got, code)) {
    transferred = static_cast<uint16_t>(got);
    return code;
  }
  // The first read, write or seek of a regular file's handle starts at the file's start: what
  // the file held when opened is what is left to read.
  const HandleKind* first = knownHandle(handle);
  const off_t bytesLeft = first != nullptr && !first->moved ? first->size : -1;
  noteMove(handle);
  if (isConsoleHandle(handle)) {
    const int error = common::readConsoleDevice(static_cast<uint8_t*>(buffer), count, got);
    transferred = static_cast<uint16_t>(got);
    return dosError(error);
  }
  if (HandleKind* known = knownHandle(handle); known != nullptr && known->seek != KeptSeek::none) {
    if (known->seek == KeptSeek::kept) return readAtKeptPlace(*known, buffer, count, transferred);
    if (const uint16_t code = makeKeptSeek(handle); code != 0) return code;
  }
  struct stat kind;
  if (handle > lastProcessHandle && kindOf(handle, kind) == 0 && S_ISREG(kind.st_mode)) {
    const uint16_t code = linux_host::diskBlocks.read(handle, buffer, count, got, bytesLeft);
    transferred = static_cast<uint16_t>(got);
    return code;
  }
  if (const uint16_t code = linux_host::diskBlocks.writeOutAll(); code != 0) return code;
  bool mayEndEarly = !whole;
  size_t total = 0;
  linux_host::forgetPosition(handle);
  while (total < count) {
    size_t part = 0;
    if (const int error =
            linux_host::sys::read(handle, static_cast<char*>(buffer) + total, count - total, part);
        error != 0) {
      transferred = static_cast<uint16_t>(total);
      return dosError(error);
    }
    total += part;
    if (part == 0 || total == count) break;
    if (!mayEndEarly) {
      struct stat info;
      mayEndEarly = kindOf(handle, info) != 0 || S_ISCHR(info.st_mode);
    }
    if (mayEndEarly) break;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

uint16_t read(FileHandle handle, void* buffer, uint16_t count, bool whole, uint16_t& transferred) {
  // A handle with a block is a disk file (the console never has one): the common case first.
  if (linux_host::diskBlocks.readFromBlock(handle, buffer, count)) {
    transferred = count;
    return 0;
  }
  return readUnheld(handle, buffer, count, whole, transferred);
}

bool isRegularFile(FileHandle handle) {
  struct stat info;
  return kindOf(handle, info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

uint16_t readFile(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return read(handle, buffer, count, true, transferred);
}

uint16_t readAvailable(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return read(handle, buffer, count, false, transferred);
}

// The handle's held writes are written out first, so that the bytes read are the program's.
uint16_t readFileAt(FileHandle handle, uint64_t position, void* buffer, uint16_t count,
                    uint16_t& transferred) {
  transferred = 0;
  if (const uint16_t code = linux_host::diskBlocks.writeOut(handle); code != 0) return code;
  size_t got = 0;
  if (const int error = linux_host::sys::pread(handle, buffer, count, static_cast<off_t>(position), got);
      error != 0)
    return dosError(error);
  transferred = static_cast<uint16_t>(got);
  return 0;
}

namespace {

// A write that the handle's block does not take as it is: out of line, so that the write of a
// record into a block, once a record in an import, costs only its own few steps.
[[gnu::noinline]] uint16_t writeUnheld(FileHandle handle, const void* buffer, uint16_t count,
                                       uint16_t& transferred) {
  // The failure report: the console's lines before it come first.
  if (handle == standardOutput) common::endPlainLines();
  transferred = 0;
  noteMove(handle);
  if (linux_host::refusesWrites(handle)) return 5;
  size_t put = 0;
  if (uint16_t code = 0; count != 0 && linux_host::diskBlocks.writeThroughBlock(handle, buffer, count, put, code)) {
    transferred = static_cast<uint16_t>(put);
    return code;
  }
  if (const uint16_t code = makeKeptSeek(handle); code != 0) return code;
  if (isConsoleHandle(handle)) {
    common::writeConsoleDevice(static_cast<const uint8_t*>(buffer), count);
    transferred = count;
    return 0;
  }
  struct stat kind;
  const bool blocked =
      handle > lastProcessHandle && kindOf(handle, kind) == 0 && S_ISREG(kind.st_mode);
  if (blocked && count != 0) {
    const uint16_t code = linux_host::diskBlocks.write(handle, buffer, count, put);
    transferred = static_cast<uint16_t>(put);
    return code;
  }
  if (count == 0) {
    struct stat info;
    if (const int error = kindOf(handle, info); error != 0) return dosError(error);
    if (!S_ISREG(info.st_mode)) return 0;
    if (const uint16_t code = linux_host::diskBlocks.settle(handle); code != 0) return code;
    off_t position = 0;
    if (const int error = linux_host::sys::lseek(handle, 0, SEEK_CUR, position); error != 0)
      return dosError(error);
    return dosError(linux_host::sys::ftruncate(handle, position));
  }
  size_t total = 0;
  linux_host::forgetPosition(handle);
  while (total < count) {
    size_t part = 0;
    const int error =
        linux_host::sys::write(handle, static_cast<const char*>(buffer) + total, count - total, part);
    // A full disk takes fewer bytes than asked, which the caller judges for a disk file. The
    // caller takes a device's count as it comes, so a device or pipe that fails a write (as
    // /dev/full does) gives its code.
    if ((error == ENOSPC || error == EDQUOT || error == EFBIG) && isRegularFile(handle)) break;
    if (error != 0) {
      transferred = static_cast<uint16_t>(total);
      return dosError(error);
    }
    if (part == 0) break;
    total += part;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

}  // namespace

uint16_t writeFile(FileHandle handle, const void* buffer, uint16_t count, uint16_t& transferred) {
  // A handle holding writes back took its block with a write that succeeded, so it may be
  // written: the common case first.
  if (count != 0 && linux_host::diskBlocks.writeIntoBlock(handle, buffer, count)) {
    transferred = count;
    return 0;
  }
  return writeUnheld(handle, buffer, count, transferred);
}

uint16_t seekFile(FileHandle handle, int64_t offset, SeekOrigin origin, uint64_t& position) {
  position = 0;
  noteMove(handle);
  if (isConsoleHandle(handle)) return 0;
  struct stat info;
  if (const int error = kindOf(handle, info); error != 0) return dosError(error);
  if (isStream(info)) return 0;
  if (const uint16_t code = linux_host::diskBlocks.settle(handle); code != 0) return code;
  // Positions are the host's 64-bit offsets; one before the start is no place of a file.
  constexpr uint16_t codeSeekError = 25;
  if (origin == SeekOrigin::start && offset < 0) return codeSeekError;
  const off_t distance = static_cast<off_t>(offset);
  if (HandleKind* known = knownHandle(handle); known != nullptr) {
    if (origin == SeekOrigin::start && S_ISREG(known->type)) {
      known->seek = KeptSeek::kept;
      known->place = distance;
      position = static_cast<uint64_t>(offset);
      return 0;
    }
    // A seek from the end places the host's position itself.
    if (origin == SeekOrigin::end) known->seek = KeptSeek::none;
    if (const uint16_t code = makeKeptSeek(handle); code != 0) return code;
  }
  const int whence = origin == SeekOrigin::start     ? SEEK_SET
                     : origin == SeekOrigin::current ? SEEK_CUR
                                                     : SEEK_END;
  off_t result = 0;
  linux_host::forgetPosition(handle);
  if (const int error = linux_host::sys::lseek(handle, distance, whence, result); error != 0)
    return dosError(error);
  keepPosition(handle, result);
  position = static_cast<uint64_t>(result);
  return 0;
}

uint16_t fileSize(FileHandle handle, uint64_t& size) {
  size = 0;
  if (linux_host::diskBlocks.sizeOf(handle, size)) return 0;
  if (isConsoleHandle(handle)) return 0;
  if (const uint16_t code = linux_host::diskBlocks.writeOut(handle); code != 0) return code;
  struct stat info;
  if (const int error = linux_host::sys::fstat(handle, info); error != 0) return dosError(error);
  if (!isStream(info)) size = static_cast<uint64_t>(info.st_size);
  return 0;
}

uint16_t closeFile(FileHandle handle) {
  if (handle <= lastProcessHandle) return 0;
  const uint16_t held = linux_host::diskBlocks.settle(handle);
  linux_host::forgetPosition(handle);
  if (linux_host::forgetHandle(handle)) common::closeConsoleDevice();
  const uint16_t closed = dosError(linux_host::sys::close(handle));
  return held != 0 ? held : closed;
}

uint16_t deviceInformation(FileHandle handle, uint16_t& information) {
  information = 0;
  if (isConsoleHandle(handle)) {
    // A character device of its own: the program reads and writes it as a file, through the
    // handle, and the host shows it apart from the program's own output.
    information = deviceCharacter;
    return 0;
  }
  struct stat info;
  if (const int error = kindOf(handle, info); error != 0) return dosError(error);
  if (S_ISCHR(info.st_mode)) {
    information = static_cast<uint16_t>(deviceCharacter | (linux_host::isNullDevice(info) ? deviceNull : 0));
  }
  return 0;
}

uint16_t writeOutHeldWrites() { return linux_host::diskBlocks.writeOutAll(); }

}  // namespace platform
