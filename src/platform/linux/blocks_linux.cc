// Disk files in large blocks. See blocks_linux.h.
#include "platform/linux/blocks_linux.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "platform/linux/dos_errors.h"
#include "platform/linux/system.h"

namespace platform::linux_host {

namespace {

constexpr uint16_t codeDiskFull = 101;

enum class Use : uint8_t { free = 0, reading, writing };

// The block of one handle. A handle's first read or write goes straight through and takes a
// block for the next one, which is then read ahead or held back: a file read or written once
// (a record drawn at random, a tagline appended) costs no more system calls than before.
//
// Every field starts as zero, so that the blocks need no constructor at the start of the
// process; the bytes lie apart from them, and a page of them is touched only when it is used.
struct Block {
  int fd;
  Use use;               // free (0) until taken
  bool started;          // reading: bytes were read ahead; writing: start is known
  bool sizeKnown;
  off_t start;           // writing: the file offset of the first byte held
  off_t size;            // reading: the file's size when it was first asked after a block read
  size_t used;           // reading: bytes read ahead; writing: bytes held
  size_t next;           // reading: the next byte to hand out
  uint8_t* bytes;
};

// The import and the export have two files open, the insertion one at a time.
constexpr int blockCount = 4;
Block blocks[blockCount];
uint8_t blockBytes[blockCount][blockSize];

Block* blockOf(int fd) {
  static Block* last = nullptr;  // the block found last time, most often the one asked again
  if (last != nullptr && last->use != Use::free && last->fd == fd) return last;
  for (Block& block : blocks) {
    if (block.use != Use::free && block.fd == fd) return last = &block;
  }
  return nullptr;
}

void take(int fd, Use use) {
  for (int i = 0; i < blockCount; ++i) {
    Block& block = blocks[i];
    if (block.use != Use::free) continue;
    block.fd = fd;
    block.bytes = blockBytes[i];
    block.started = false;
    block.sizeKnown = false;
    block.used = 0;
    block.next = 0;
    std::atomic_signal_fence(std::memory_order_release);
    block.use = use;
    return;
  }
}

void free(Block& block) {
  block.used = 0;
  std::atomic_signal_fence(std::memory_order_release);
  block.use = Use::free;
}

bool diskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Writes count bytes at the position; a full disk takes fewer (done says how many).
uint16_t writeAll(int fd, const uint8_t* bytes, size_t count, size_t& done) {
  done = 0;
  while (done < count) {
    size_t put = 0;
    const int error = sys::write(fd, bytes + done, count - done, put);
    if (diskFull(error) || (error == 0 && put == 0)) return 0;
    if (error != 0) return dosError(error);
    done += put;
  }
  return 0;
}

// Reads up to count bytes at the position; fewer only at the end of the file, or once
// bytesLeft (when not negative) have come.
uint16_t readAll(int fd, uint8_t* bytes, size_t count, size_t& done, off_t bytesLeft = -1) {
  done = 0;
  while (done < count) {
    size_t got = 0;
    if (const int error = sys::read(fd, bytes + done, count - done, got); error != 0)
      return dosError(error);
    if (got == 0) break;
    done += got;
    if (bytesLeft >= 0 && done >= static_cast<size_t>(bytesLeft)) break;
  }
  return 0;
}

// Writes out what the block holds. The held count is cleared before start moves on, so that a
// signal handler in between writes nothing, or the same bytes at the same place once more.
uint16_t writeOut(Block& block) {
  if (block.use != Use::writing || block.used == 0) return 0;
  const size_t held = block.used;
  size_t done = 0;
  uint16_t code = writeAll(block.fd, block.bytes, held, done);
  block.used = 0;
  std::atomic_signal_fence(std::memory_order_release);
  block.start += static_cast<off_t>(done);
  if (code == 0 && done < held) code = codeDiskFull;
  if (code != 0) free(block);  // what follows goes straight through to the end of the run
  return code;
}

}  // namespace

uint16_t settleBlock(int fd) {
  Block* block = blockOf(fd);
  if (block == nullptr) return 0;
  uint16_t code = 0;
  if (block->use == Use::writing) {
    code = writeOut(*block);
  } else if (block->next < block->used) {
    off_t position = 0;
    code = dosError(sys::lseek(fd, -static_cast<off_t>(block->used - block->next), SEEK_CUR,
                               position));
  }
  if (block->use != Use::free) free(*block);
  return code;
}

uint16_t releaseBlock(int fd) { return settleBlock(fd); }

uint16_t writeOutBlock(int fd) {
  Block* block = blockOf(fd);
  return block == nullptr ? 0 : writeOut(*block);
}

bool sizeFromBlock(int fd, off_t& size) {
  Block* block = blockOf(fd);
  if (block == nullptr || block->use != Use::reading) return false;
  if (!block->sizeKnown) {
    struct stat info;
    if (sys::fstat(fd, info) != 0) return false;
    block->size = info.st_size;
    block->sizeKnown = true;
  }
  size = block->size;
  return true;
}

uint16_t blockRead(int fd, void* buffer, size_t count, size_t& transferred, off_t bytesLeft) {
  transferred = 0;
  Block* block = blockOf(fd);
  if (block != nullptr && block->use == Use::writing) {
    if (const uint16_t code = settleBlock(fd); code != 0) return code;
    block = nullptr;
  }
  uint8_t* out = static_cast<uint8_t*>(buffer);
  if (block == nullptr) {
    const uint16_t code = readAll(fd, out, count, transferred, bytesLeft);
    if (code == 0) take(fd, Use::reading);
    return code;
  }
  while (transferred < count) {
    if (block->next < block->used) {
      const size_t part = std::min(count - transferred, block->used - block->next);
      memcpy(out + transferred, block->bytes + block->next, part);
      block->next += part;
      transferred += part;
      continue;
    }
    if (count - transferred >= blockSize) {
      size_t got = 0;
      const uint16_t code = readAll(fd, out + transferred, count - transferred, got);
      transferred += got;
      return code;
    }
    size_t got = 0;
    block->used = 0;
    block->next = 0;
    if (const uint16_t code = readAll(fd, block->bytes, blockSize, got); code != 0) return code;
    block->used = got;
    block->started = true;
    block->sizeKnown = false;
    if (got == 0) break;
  }
  return 0;
}

uint16_t blockWrite(int fd, const void* buffer, size_t count, size_t& transferred) {
  transferred = 0;
  Block* block = blockOf(fd);
  if (block != nullptr && block->use == Use::reading) {
    if (const uint16_t code = settleBlock(fd); code != 0) return code;
    block = nullptr;
  }
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  if (block != nullptr && !block->started) {
    off_t position = 0;
    if (sys::lseek(fd, 0, SEEK_CUR, position) == 0) {
      block->start = position;
      block->started = true;
    } else {
      free(*block);
      block = nullptr;
    }
  }
  if (block == nullptr || count >= blockSize) {
    if (block != nullptr) {
      if (const uint16_t code = writeOut(*block); code != 0) return code == codeDiskFull ? 0 : code;
    }
    const uint16_t code = writeAll(fd, in, count, transferred);
    if (block != nullptr) {
      block->start += static_cast<off_t>(transferred);
    } else if (code == 0 && transferred == count) {
      take(fd, Use::writing);
    }
    return code;
  }
  if (block->used + count > blockSize) {
    // The disk did not take what was held: this write takes nothing, and the program reports
    // the full disk.
    if (const uint16_t code = writeOut(*block); code != 0) return code == codeDiskFull ? 0 : code;
  }
  memcpy(block->bytes + block->used, in, count);
  std::atomic_signal_fence(std::memory_order_release);
  block->used += count;
  transferred = count;
  return 0;
}

bool readFromBlock(int fd, void* buffer, size_t count) {
  Block* block = blockOf(fd);
  if (block == nullptr || block->use != Use::reading || count > block->used - block->next)
    return false;
  memcpy(buffer, block->bytes + block->next, count);
  block->next += count;
  return true;
}

bool writeIntoBlock(int fd, const void* buffer, size_t count) {
  Block* block = blockOf(fd);
  if (block == nullptr || block->use != Use::writing || !block->started ||
      count >= blockSize || count > blockSize - block->used)
    return false;
  memcpy(block->bytes + block->used, buffer, count);
  std::atomic_signal_fence(std::memory_order_release);
  block->used += count;
  return true;
}

bool readThroughBlock(int fd, void* buffer, size_t count, size_t& transferred, uint16_t& code) {
  if (blockOf(fd) == nullptr) return false;
  code = blockRead(fd, buffer, count, transferred);
  return true;
}

bool writeThroughBlock(int fd, const void* buffer, size_t count, size_t& transferred,
                       uint16_t& code) {
  if (blockOf(fd) == nullptr) return false;
  code = blockWrite(fd, buffer, count, transferred);
  return true;
}

uint16_t writeOutAll() {
  uint16_t first = 0;
  for (Block& block : blocks) {
    const uint16_t code = writeOut(block);
    if (first == 0) first = code;
  }
  return first;
}

void writeOutAfterSignal() {
  for (Block& block : blocks) {
    std::atomic_signal_fence(std::memory_order_acquire);
    if (block.use != Use::writing || !block.started || block.used == 0) continue;
    size_t done = 0;
    while (done < block.used) {
      size_t put = 0;
      if (sys::pwrite(block.fd, block.bytes + done, block.used - done,
                      block.start + static_cast<off_t>(done), put) != 0 ||
          put == 0)
        break;
      done += put;
    }
  }
}

}  // namespace platform::linux_host
