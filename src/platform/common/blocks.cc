// Disk files in large blocks. See blocks.h.
//
// A signal handler may write out what is held at any moment (writeOutAfterSignal): a block's
// fields are set before it is marked as taken, bytes are copied in before the count of held
// bytes grows, and the count is cleared before the start moves on, each ordered by a signal
// fence, so that the handler writes nothing, or the same bytes at the same place once more.
// Only the compiler's own facilities are used: the file builds for every host, MORBEL.COM's
// too, which has no library headers.
#include "platform/common/blocks.h"

namespace platform::common {

namespace {

constexpr uint16_t codeDiskFull = 101;

// The reads that the blocks do not pass on once the block is drained: 32 KiB and more (a run of
// records), or a whole block where the blocks are smaller.
constexpr size_t straightRead = 32 * 1024;

// The size of a tag file's record.
constexpr size_t recordSize = 64;

}  // namespace

Blocks::Block* Blocks::blockOf(int file) {
  if (last_ != nullptr && last_->use != Use::free && last_->file == file) return last_;
  for (Block& block : blocks_) {
    if (block.use != Use::free && block.file == file) return last_ = &block;
  }
  return nullptr;
}

void Blocks::take(int file, Use use) {
  for (int i = 0; i < blockCount; ++i) {
    Block& block = blocks_[i];
    if (block.use != Use::free) continue;
    block.file = file;
    block.bytes = storage_ + static_cast<size_t>(i) * blockSize_;
    block.started = false;
    block.sizeKnown = false;
    block.used = 0;
    block.next = 0;
    __atomic_signal_fence(__ATOMIC_RELEASE);
    block.use = use;
    return;
  }
}

void Blocks::release(Block& block) {
  block.used = 0;
  __atomic_signal_fence(__ATOMIC_RELEASE);
  block.use = Use::free;
}

// Writes count bytes at the position; a full disk takes fewer (done says how many).
uint16_t Blocks::writeAll(int file, const uint8_t* bytes, size_t count, size_t& done) {
  done = 0;
  while (done < count) {
    size_t put = 0;
    if (const uint16_t code = io_.write(file, bytes + done, count - done, put); code != 0)
      return code;
    if (put == 0) return 0;
    done += put;
  }
  return 0;
}

// Reads up to count bytes at the position; fewer only at the end of the file, or once
// bytesLeft (when not negative) have come.
uint16_t Blocks::readAll(int file, uint8_t* bytes, size_t count, size_t& done, int64_t bytesLeft) {
  done = 0;
  while (done < count) {
    size_t got = 0;
    if (const uint16_t code = io_.read(file, bytes + done, count - done, got); code != 0)
      return code;
    if (got == 0) break;
    done += got;
    if (bytesLeft >= 0 && done >= static_cast<uint64_t>(bytesLeft)) break;
  }
  return 0;
}

uint16_t Blocks::writeOut(Block& block) {
  if (block.use != Use::writing || block.used == 0) return 0;
  const size_t held = block.used;
  size_t done = 0;
  uint16_t code = writeAll(block.file, block.bytes, held, done);
  block.used = 0;
  __atomic_signal_fence(__ATOMIC_RELEASE);
  block.start += done;
  if (code == 0 && done < held) code = codeDiskFull;
  if (code != 0) release(block);  // what follows goes straight through to the end of the run
  return code;
}

uint16_t Blocks::settle(int file) {
  Block* block = blockOf(file);
  if (block == nullptr) return 0;
  uint16_t code = 0;
  if (block->use == Use::writing) {
    code = writeOut(*block);
  } else if (block->next < block->used) {
    code = io_.moveBack(file, block->used - block->next);
  }
  if (block->use != Use::free) release(*block);
  return code;
}

uint16_t Blocks::writeOut(int file) {
  Block* block = blockOf(file);
  return block == nullptr ? 0 : writeOut(*block);
}

bool Blocks::sizeOf(int file, uint64_t& size) {
  Block* block = blockOf(file);
  if (block == nullptr || block->use != Use::reading) return false;
  if (!block->sizeKnown) {
    if (io_.size(file, block->size) != 0) return false;
    block->sizeKnown = true;
  }
  size = block->size;
  return true;
}

uint16_t Blocks::read(int file, void* buffer, size_t count, size_t& transferred,
                      int64_t bytesLeft) {
  transferred = 0;
  Block* block = blockOf(file);
  if (block != nullptr && block->use == Use::writing) {
    if (const uint16_t code = settle(file); code != 0) return code;
    block = nullptr;
  }
  uint8_t* out = static_cast<uint8_t*>(buffer);
  if (block == nullptr) {
    const uint16_t code = readAll(file, out, count, transferred, bytesLeft);
    if (code == 0) take(file, Use::reading);
    return code;
  }
  while (transferred < count) {
    if (block->next < block->used) {
      const size_t wanted = count - transferred;
      const size_t part = wanted < block->used - block->next ? wanted : block->used - block->next;
      __builtin_memcpy(out + transferred, block->bytes + block->next, part);
      block->next += part;
      transferred += part;
      continue;
    }
    // A large read goes straight into the caller's memory, which spares a copy: the block
    // would only pass the bytes on. Its size is asked again, as after a block's read.
    if (count - transferred >= (blockSize_ < straightRead ? blockSize_ : straightRead)) {
      size_t got = 0;
      const uint16_t code = readAll(file, out + transferred, count - transferred, got, -1);
      transferred += got;
      block->sizeKnown = false;
      return code;
    }
    size_t got = 0;
    block->used = 0;
    block->next = 0;
    if (const uint16_t code = readAll(file, block->bytes, blockSize_, got, -1); code != 0)
      return code;
    block->used = got;
    block->started = true;
    block->sizeKnown = false;
    if (got == 0) break;
  }
  return 0;
}

uint16_t Blocks::write(int file, const void* buffer, size_t count, size_t& transferred) {
  transferred = 0;
  Block* block = blockOf(file);
  if (block != nullptr && block->use == Use::reading) {
    if (const uint16_t code = settle(file); code != 0) return code;
    block = nullptr;
  }
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  if (block != nullptr && !block->started) {
    uint64_t place = 0;
    if (io_.position(file, place) == 0) {
      block->start = place;
      block->started = true;
    } else {
      release(*block);
      block = nullptr;
    }
  }
  if (block == nullptr || count >= blockSize_) {
    if (block != nullptr) {
      if (const uint16_t code = writeOut(*block); code != 0) return code == codeDiskFull ? 0 : code;
    }
    const uint16_t code = writeAll(file, in, count, transferred);
    if (block != nullptr) {
      block->start += transferred;
    } else if (code == 0 && transferred == count) {
      take(file, Use::writing);
    }
    return code;
  }
  if (block->used + count > blockSize_) {
    // The disk did not take what was held: this write takes nothing, and the program reports
    // the full disk.
    if (const uint16_t code = writeOut(*block); code != 0) return code == codeDiskFull ? 0 : code;
  }
  __builtin_memcpy(block->bytes + block->used, in, count);
  __atomic_signal_fence(__ATOMIC_RELEASE);
  block->used += count;
  transferred = count;
  return 0;
}

bool Blocks::readFromBlock(int file, void* buffer, size_t count) {
  Block* block = blockOf(file);
  if (block == nullptr || block->use != Use::reading || count > block->used - block->next)
    return false;
  __builtin_memcpy(buffer, block->bytes + block->next, count);
  block->next += count;
  return true;
}

bool Blocks::writeIntoBlock(int file, const void* buffer, size_t count) {
  Block* block = blockOf(file);
  if (block == nullptr || block->use != Use::writing || !block->started ||
      count >= blockSize_ || count > blockSize_ - block->used)
    return false;
  // The write of a tag file's record, once a line in an import, is copied by the compiler's own
  // few moves: a copy whose size is known only at run time is a call of the C library.
  if (count == recordSize) {
    __builtin_memcpy(block->bytes + block->used, buffer, recordSize);
  } else {
    __builtin_memcpy(block->bytes + block->used, buffer, count);
  }
  __atomic_signal_fence(__ATOMIC_RELEASE);
  block->used += count;
  return true;
}

bool Blocks::readThroughBlock(int file, void* buffer, size_t count, size_t& transferred,
                              uint16_t& code) {
  if (blockOf(file) == nullptr) return false;
  code = read(file, buffer, count, transferred);
  return true;
}

bool Blocks::writeThroughBlock(int file, const void* buffer, size_t count, size_t& transferred,
                               uint16_t& code) {
  if (blockOf(file) == nullptr) return false;
  code = write(file, buffer, count, transferred);
  return true;
}

uint16_t Blocks::writeOutAll() {
  uint16_t first = 0;
  for (Block& block : blocks_) {
    const uint16_t code = writeOut(block);
    if (first == 0) first = code;
  }
  return first;
}

void Blocks::writeOutAfterSignal() {
  for (Block& block : blocks_) {
    __atomic_signal_fence(__ATOMIC_ACQUIRE);
    if (block.use != Use::writing || !block.started || block.used == 0) continue;
    size_t done = 0;
    while (done < block.used) {
      size_t put = 0;
      if (io_.writeAt(block.file, block.bytes + done, block.used - done, block.start + done,
                      put) != 0 ||
          put == 0)
        break;
      done += put;
    }
  }
}

}  // namespace platform::common
