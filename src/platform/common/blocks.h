// Disk files in large blocks: a host's file services read a regular file ahead and hold its
// writes back in blocks, so that the program's small reads and writes (a 64-byte record, a text
// buffer's fill) take one transfer of the host per block instead of one each. The blocks work
// over the host's raw file I/O (RawFileIo), in memory the host gives them.
//
// What is held back is written out when the block is full, before any other operation on its
// file (a seek, a size, a read, a cut, the close), before a read that may wait for data from
// outside (a pipe, a device), when the program asks (writeOutHeldWrites of the seam), at the end
// of the process, and from the handler of a signal that ends the run (writeOutAfterSignal). A
// file read ahead is looked at once per block: its size is taken when a block is read. A read
// of 32 KiB or more (a run of records) that finds its block drained goes straight into the
// caller's memory, a copy spared; the size is taken again after it too.
//
// A file's first read or write goes straight through and takes a block for the next one, so a
// file read or written once (a record drawn at random, a tagline appended) costs no extra
// transfer. Every function returns 0 or a DOS code; 101 when a disk took fewer bytes than were
// held.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::common {

// The host's raw I/O on an open file, named by the host's number for it. Each call is one
// transfer of the host, which may move fewer bytes than asked. Every call returns 0 or a DOS
// code.
class RawFileIo {
 public:
  // Up to count bytes at the file's position, which moves on by what came (got 0: the end).
  virtual uint16_t read(int file, void* buffer, size_t count, size_t& got) = 0;
  // Up to count bytes at the position, which moves on by what went. A full disk is no failure
  // here: it takes fewer bytes, or none (put 0).
  virtual uint16_t write(int file, const void* buffer, size_t count, size_t& put) = 0;
  // As write, at place, the position staying where it is. Called from a signal handler: it may
  // do nothing but the host's transfer.
  virtual uint16_t writeAt(int file, const void* buffer, size_t count, uint64_t place,
                           size_t& put) = 0;
  // The file's position, and a move of it back by distance bytes.
  virtual uint16_t position(int file, uint64_t& place) = 0;
  virtual uint16_t moveBack(int file, uint64_t distance) = 0;
  // The file's byte size as the host has it now.
  virtual uint16_t size(int file, uint64_t& bytes) = 0;

 protected:
  ~RawFileIo() = default;
};

// The blocks of a host: blockCount blocks of blockSize bytes each. The import and the export have
// two files open, the insertion one at a time.
class Blocks {
 public:
  static constexpr int blockCount = 4;

  // storage holds blockCount * blockSize bytes and lives as long as the blocks. Every field
  // starts as zero, so that a host's blocks need no constructor at the start of the process;
  // a page of storage is touched only when it is used.
  constexpr Blocks(RawFileIo& io, uint8_t* storage, size_t blockSize)
      : io_(io), storage_(storage), blockSize_(blockSize) {}
  Blocks(const Blocks&) = delete;
  Blocks& operator=(const Blocks&) = delete;

  size_t blockSize() const { return blockSize_; }

  // A read of a regular file at its position: from the file's block, which a read of its own
  // fills; transferred < count only at the end of the file. bytesLeft, when not negative, is
  // what the file held from the position when it was opened: once the first read has taken
  // that much, it is taken as the end without asking the host once more.
  uint16_t read(int file, void* buffer, size_t count, size_t& transferred,
                int64_t bytesLeft = -1);
  // A write to a regular file at its position, held back in the file's block. A held write that
  // the disk did not take in full when it was written out makes this write take nothing
  // (transferred 0): the program then reports the full disk.
  uint16_t write(int file, const void* buffer, size_t count, size_t& transferred);
  // Before any other operation on the file: its held writes written out and its read-ahead
  // given back, so that the host's position is the program's; the block is then free.
  uint16_t settle(int file);
  // The file's held writes written out; its block stays for the writes to come.
  uint16_t writeOut(int file);
  // The size of a file being read ahead, as it was when its block was read (or, before that,
  // when it was first asked); false for any other file.
  bool sizeOf(int file, uint64_t& size);
  // The way of the many small reads and writes of an import or export, at the cost of a copy:
  // true when the file's block holds all count bytes asked (read ahead) or has room for them
  // (held back; a write of a whole block or more never has), which it then hands out or
  // takes; false, with nothing done, otherwise.
  bool readFromBlock(int file, void* buffer, size_t count);
  bool writeIntoBlock(int file, const void* buffer, size_t count);
  // True when the file has a block, which then takes the read or write (as read and write) with
  // its code.
  bool readThroughBlock(int file, void* buffer, size_t count, size_t& transferred,
                        uint16_t& code);
  bool writeThroughBlock(int file, const void* buffer, size_t count, size_t& transferred,
                         uint16_t& code);
  // Every held write written out; the first failure's code.
  uint16_t writeOutAll();
  // Every held write written at its place in its file, from a signal handler: the process ends
  // next, so nothing is kept in order for later.
  void writeOutAfterSignal();

 private:
  enum class Use : uint8_t { free = 0, reading, writing };
  struct Block {
    int file;
    Use use;          // free (0) until taken
    bool started;     // reading: bytes were read ahead; writing: start is known
    bool sizeKnown;
    uint64_t start;   // writing: the file offset of the first byte held
    uint64_t size;    // reading: the file's size when it was first asked after a block read
    size_t used;      // reading: bytes read ahead; writing: bytes held
    size_t next;      // reading: the next byte to hand out
    uint8_t* bytes;
  };

  Block* blockOf(int file);
  void take(int file, Use use);
  void release(Block& block);
  uint16_t writeAll(int file, const uint8_t* bytes, size_t count, size_t& done);
  uint16_t readAll(int file, uint8_t* bytes, size_t count, size_t& done, int64_t bytesLeft);
  uint16_t writeOut(Block& block);

  RawFileIo& io_;
  uint8_t* storage_;
  size_t blockSize_;
  Block blocks_[blockCount]{};
  Block* last_ = nullptr;  // the block found last time, most often the one asked again
};

}  // namespace platform::common
