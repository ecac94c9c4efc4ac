// The blocks over files held in memory: what the program reads and writes is what the files
// hold, wherever the host's position must be the program's; held writes reach a file only when
// asked, when the block is full, before any other operation and from a signal handler, once; a
// full disk leaves what fitted and says 101; a host failure gives its code.
#include "platform/common/blocks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using platform::common::Blocks;

constexpr size_t blockSize = 256;

// Files in memory, each with the host's position, a disk that takes bytes up to a limit, and a
// failure code the next transfer gives.
class MemoryFiles final : public platform::common::RawFileIo {
 public:
  struct File {
    std::string bytes;
    uint64_t position = 0;
  };
  std::map<int, File> files;
  size_t diskLimit = SIZE_MAX;
  uint16_t failNext = 0;
  int transfers = 0;

  uint16_t read(int file, void* buffer, size_t count, size_t& got) override {
    ++transfers;
    got = 0;
    if (const uint16_t code = failure(); code != 0) return code;
    File& f = files[file];
    if (f.position < f.bytes.size()) got = std::min<size_t>(count, f.bytes.size() - f.position);
    f.bytes.copy(static_cast<char*>(buffer), got, f.position);
    f.position += got;
    return 0;
  }
  uint16_t write(int file, const void* buffer, size_t count, size_t& put) override {
    File& f = files[file];
    const uint16_t code = writeAt(file, buffer, count, f.position, put);
    f.position += put;
    return code;
  }
  uint16_t writeAt(int file, const void* buffer, size_t count, uint64_t place,
                   size_t& put) override {
    ++transfers;
    put = 0;
    if (const uint16_t code = failure(); code != 0) return code;
    File& f = files[file];
    put = place >= diskLimit ? 0 : std::min<size_t>(count, diskLimit - place);
    if (f.bytes.size() < place + put) f.bytes.resize(place + put);
    f.bytes.replace(place, put, static_cast<const char*>(buffer), put);
    return 0;
  }
  uint16_t position(int file, uint64_t& place) override {
    place = files[file].position;
    return 0;
  }
  uint16_t moveBack(int file, uint64_t distance) override {
    files[file].position -= distance;
    return 0;
  }
  uint16_t size(int file, uint64_t& bytes) override {
    bytes = files[file].bytes.size();
    return 0;
  }

 private:
  uint16_t failure() {
    const uint16_t code = failNext;
    failNext = 0;
    return code;
  }
};

// count bytes of a pattern that tells every position apart.
std::string pattern(size_t count, int seed = 0) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251 + seed) & 0xFF);
  return bytes;
}

class BlocksTest : public testing::Test {
 protected:
  MemoryFiles host;
  uint8_t storage[Blocks::blockCount * blockSize]{};
  Blocks blocks{host, storage, blockSize};

  std::string read(int file, size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    EXPECT_EQ(blocks.read(file, bytes.data(), count, got), 0);
    bytes.resize(got);
    return bytes;
  }
  size_t write(int file, const std::string& bytes) {
    size_t put = 0;
    EXPECT_EQ(blocks.write(file, bytes.data(), bytes.size(), put), 0);
    return put;
  }
};

TEST_F(BlocksTest, ReadsAheadAndGivesTheHostBackTheProgramsPosition) {
  const std::string content = pattern(5 * blockSize + 100);
  host.files[7].bytes = content;
  std::string all;
  const size_t sizes[] = {64, 1, 300, 64, 1000, 63};  // across the blocks' edges, and past one
  for (size_t i = 0; all.size() < content.size(); ++i) all += read(7, sizes[i % 6]);
  EXPECT_EQ(all, content);
  EXPECT_EQ(read(7, 64), "");
  EXPECT_LT(host.transfers, 14);  // a transfer a block, not one a read

  // Part of a block read ahead: settling puts the host where the program stands.
  host.files[7].position = 0;
  ASSERT_EQ(blocks.settle(7), 0);
  EXPECT_EQ(read(7, 10), content.substr(0, 10));  // straight through, then a block
  EXPECT_EQ(read(7, 10), content.substr(10, 10));
  EXPECT_EQ(host.files[7].position, 10 + blockSize);
  ASSERT_EQ(blocks.settle(7), 0);
  EXPECT_EQ(host.files[7].position, 20u);

  // The size is asked once a block: what the file held when it was first asked.
  EXPECT_EQ(read(7, 10), content.substr(20, 10));
  EXPECT_EQ(read(7, 10), content.substr(30, 10));
  uint64_t size = 0;
  ASSERT_TRUE(blocks.sizeOf(7, size));
  host.files[7].bytes += "more";
  ASSERT_TRUE(blocks.sizeOf(7, size));
  EXPECT_EQ(size, content.size());
  EXPECT_FALSE(blocks.sizeOf(8, size));
}

TEST_F(BlocksTest, HeldWritesReachTheFileWhenAskedWhenFullAndBeforeARead) {
  const std::string records = pattern(64 * 12);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(write(3, records.substr(i * 64, 64)), 64u);
  // The first write went straight through; the rest are held until asked for.
  EXPECT_EQ(host.files[3].bytes, records.substr(0, 64));
  ASSERT_EQ(blocks.writeOut(3), 0);
  EXPECT_EQ(host.files[3].bytes, records.substr(0, 64 * 3));
  // A full block is written out by the write that finds no room.
  for (size_t i = 3; i < 8; ++i) write(3, records.substr(i * 64, 64));
  EXPECT_EQ(host.files[3].bytes, records.substr(0, 64 * 7));
  // A write of a block or more goes straight through, after what was held.
  write(3, records.substr(64 * 8));
  EXPECT_EQ(host.files[3].bytes, records);
  // Another file keeps its own block; a read of the first writes its held bytes out first.
  write(3, "abc");
  write(4, "x");
  write(4, "y");
  EXPECT_EQ(blocks.writeOutAll(), 0);
  EXPECT_EQ(host.files[3].bytes.substr(64 * 12), "abc");
  EXPECT_EQ(host.files[4].bytes, "xy");
  write(4, "z");
  EXPECT_EQ(read(4, 5), "");  // the host's position is at the end: nothing there
  EXPECT_EQ(host.files[4].bytes, "xyz");
}

// From a signal handler the held writes are written at their place in the file: nothing twice,
// and the same bytes once more when the run then writes them out itself.
TEST_F(BlocksTest, WriteOutAfterASignalWritesWhatIsHeldAtItsPlace) {
  const std::string records = pattern(64 * 3);
  write(5, "head");
  write(5, records);
  EXPECT_EQ(host.files[5].bytes, "head");
  blocks.writeOutAfterSignal();
  EXPECT_EQ(host.files[5].bytes, "head" + records);
  EXPECT_EQ(host.files[5].position, 4u);  // the signal's write-out moves nothing
  ASSERT_EQ(blocks.settle(5), 0);
  EXPECT_EQ(host.files[5].bytes, "head" + records);
  EXPECT_EQ(host.files[5].position, 4u + records.size());
}

TEST_F(BlocksTest, AFullDiskLeavesWhatFittedAndSays101ThenTakesNothing) {
  host.diskLimit = 64 * 2 + 30;
  const std::string records = pattern(64 * 3);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(write(6, records.substr(i * 64, 64)), 64u);
  EXPECT_EQ(blocks.writeOut(6), 101);
  EXPECT_EQ(host.files[6].bytes, records.substr(0, 64 * 2 + 30));
  EXPECT_EQ(write(6, records.substr(0, 64)), 0u);  // straight through now, to a full disk
  // Held, and the write that finds the block full takes nothing.
  host.diskLimit = SIZE_MAX;
  host.files[1] = {};
  write(1, "a");
  for (size_t i = 0; i < 3; ++i) write(1, records.substr(i * 64, 64));
  host.diskLimit = 100;
  EXPECT_EQ(write(1, records.substr(0, 64)), 64u);
  EXPECT_EQ(write(1, records), 0u);
  EXPECT_EQ(host.files[1].bytes, ("a" + records).substr(0, 100));
}

TEST_F(BlocksTest, AFailureOfTheHostGivesItsCode) {
  host.files[2].bytes = pattern(1000);
  host.failNext = 30;
  size_t got = 0;
  char buffer[64];
  EXPECT_EQ(blocks.read(2, buffer, sizeof buffer, got), 30);
  EXPECT_EQ(got, 0u);
  write(9, "a");
  write(9, "b");
  host.failNext = 29;
  EXPECT_EQ(blocks.settle(9), 29);
  EXPECT_EQ(host.files[9].bytes, "a");
  write(9, "c");  // the block was given back: straight through
  EXPECT_EQ(host.files[9].bytes, "ac");
}

}  // namespace
