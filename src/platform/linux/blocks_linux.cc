// The raw file I/O of the blocks on Linux: the system calls of linux/system.h on descriptors,
// host errors as DOS codes, a full disk as a short transfer.
#include "platform/linux/blocks_linux.h"

#include <errno.h>
#include <stdint.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/linux/dos_errors.h"
#include "platform/linux/system.h"

namespace platform::linux_host {

namespace {

// EFBIG counts as a full disk because a write at the file size limit fails with it when SIGXFSZ is
// ignored.
bool diskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Only one descriptor is remembered at a time; at -1 no open file matches, whatever knownPosition
// still holds.
int positionedFd = -1;
off_t knownPosition = 0;

class LinuxRawFileIo final : public common::RawFileIo {
 public:
  constexpr LinuxRawFileIo() = default;

  uint16_t read(int file, void* buffer, size_t count, size_t& got) override {
    got = 0;
    // Forgotten before the call, so that a failed or partial read leaves no stale position behind.
    forgetPosition(file);
    return dosError(sys::read(file, buffer, count, got));
  }

  uint16_t write(int file, const void* buffer, size_t count, size_t& put) override {
    put = 0;
    forgetPosition(file);
    const int error = sys::write(file, buffer, count, put);
    // A full disk returns 0, so the caller learns of it only from put being less than count.
    return diskFull(error) ? 0 : dosError(error);
  }

  // Only the system call: this runs in a signal handler.
  uint16_t writeAt(int file, const void* buffer, size_t count, uint64_t place,
                   size_t& put) override {
    put = 0;
    // pwrite leaves the descriptor's own position alone, so a noted position stays true.
    return dosError(sys::pwrite(file, buffer, count, static_cast<off_t>(place), put));
  }

  uint16_t position(int file, uint64_t& place) override {
    off_t at = 0;
    // A seek by 0 only asks for the position, so nothing is forgotten.
    const int error = sys::lseek(file, 0, SEEK_CUR, at);
    place = static_cast<uint64_t>(at);
    return dosError(error);
  }

  uint16_t moveBack(int file, uint64_t distance) override {
    off_t at = 0;
    forgetPosition(file);
    // A distance of 64 seeks by -64 from here; a seek to before the file's start fails and moves
    // nothing.
    return dosError(sys::lseek(file, -static_cast<off_t>(distance), SEEK_CUR, at));
  }

  uint16_t size(int file, uint64_t& bytes) override {
    struct stat info;
    bytes = 0;
    if (const int error = sys::fstat(file, info); error != 0) return dosError(error);
    bytes = static_cast<uint64_t>(info.st_size);
    return 0;
  }
};

LinuxRawFileIo rawFileIo;
uint8_t blockBytes[common::Blocks::blockCount * blockSize];

}  // namespace

constinit common::Blocks diskBlocks{rawFileIo, blockBytes, blockSize};

void notePosition(int fd, off_t place) {
  positionedFd = fd;
  knownPosition = place;
}

bool positionIs(int fd, off_t place) { return fd == positionedFd && place == knownPosition; }

// Forgetting another descriptor keeps the note.
void forgetPosition(int fd) {
  if (fd == positionedFd) positionedFd = -1;
}

}  // namespace platform::linux_host
