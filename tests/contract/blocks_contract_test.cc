// Disk files in blocks (common/blocks.h) through the file services of every host that holds
// them, one set of cases for all (the suite is built into the Linux and Windows hosts' unit
// tests): what the program reads and writes is what the file holds, wherever it seeks, cuts,
// asks the size or closes; held writes reach the file when asked, before anything else and at
// the close; and the write-out at the end of a run (from a signal handler on Linux, when the
// console is closed on Windows) writes them at their place once, leaving the position where the
// program stands. Rules that one host keeps apart are the host's own tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/file_services.h"
#include "tests/contract/contract_host.h"
#include "tests/contract/file_steps.h"

namespace {

using platform::Access;
using platform::FileHandle;
using platform::SeekOrigin;
using file_steps::pattern;
using file_steps::position;
using file_steps::read;
using file_steps::write;

#define MORBEL_BLOCKS_SUITE_OF(host) BlocksContract##host
#define MORBEL_BLOCKS_SUITE_NAME(host) MORBEL_BLOCKS_SUITE_OF(host)

class MORBEL_BLOCKS_SUITE_NAME(MORBEL_CONTRACT_HOST) : public ::testing::Test {
 protected:
  void SetUp() override { contract::setUpMachine(); }
  void TearDown() override { contract::tearDownMachine(); }
};

// Each host's cases under a name of its own: BlocksContractOnLinux, ...OnWindows.
#define BLOCKS MORBEL_BLOCKS_SUITE_NAME(MORBEL_CONTRACT_HOST)

TEST_F(BLOCKS, ReadsAheadAndKeepsThePositionsOfTheProgram) {
  const std::string content = pattern(3 * contract::blockSize() + 1000);
  contract::makeFile("WORK\\DATA", content);
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile("C:\\WORK\\DATA", Access::readWrite, handle), 0);
  // Records of 64 bytes one after the other, across the blocks' edges.
  std::string all;
  for (std::string record; (record = read(handle, 64)).size() > 0;) all += record;
  EXPECT_EQ(all, content);
  // Back and forth: what the position says is where the next read takes its bytes.
  const struct {
    int32_t offset;
    SeekOrigin origin;
    uint16_t count;
  } steps[] = {{100, SeekOrigin::start, 128},   {0, SeekOrigin::current, 128},
               {-50, SeekOrigin::current, 300}, {70000, SeekOrigin::start, 64},
               {-10, SeekOrigin::end, 128},     {131000, SeekOrigin::start, 5000}};
  for (const auto& step : steps) {
    uint64_t at = 0;
    ASSERT_EQ(platform::seekFile(handle, step.offset, step.origin, at), 0);
    EXPECT_EQ(read(handle, step.count), content.substr(at, step.count)) << at;
    EXPECT_EQ(position(handle), std::min<size_t>(at + step.count, content.size()));
  }
  uint64_t size = 0;
  EXPECT_EQ(platform::fileSize(handle, size), 0);
  EXPECT_EQ(size, content.size());
  // A cut after reads is made where the program stands, not where the host has read to.
  uint64_t at = 0;
  ASSERT_EQ(platform::seekFile(handle, 1000, SeekOrigin::start, at), 0);
  EXPECT_EQ(read(handle, 64), content.substr(1000, 64));
  EXPECT_EQ(read(handle, 64), content.substr(1064, 64));
  uint16_t written = 0;
  EXPECT_EQ(platform::writeFile(handle, nullptr, 0, written), 0);
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contract::fileBytes("WORK\\DATA"), content.substr(0, 1128));
}

TEST_F(BLOCKS, HeldWritesReachTheFileWhenAskedAndBeforeAnythingElse) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::createFile("C:\\WORK\\DATA", handle), 0);
  const std::string records = pattern(64 * 40);
  for (size_t i = 0; i < 20; ++i) write(handle, records.substr(i * 64, 64));
  // The first write went straight through; the rest are held until asked for.
  EXPECT_EQ(contract::fileBytes("WORK\\DATA").size(), 64u);
  EXPECT_EQ(platform::writeOutHeldWrites(), 0);
  EXPECT_EQ(contract::fileBytes("WORK\\DATA"), records.substr(0, 64 * 20));
  // Held again, then a size, a seek and a read each see them written.
  for (size_t i = 20; i < 30; ++i) write(handle, records.substr(i * 64, 64));
  uint64_t size = 0;
  EXPECT_EQ(platform::fileSize(handle, size), 0);
  EXPECT_EQ(size, 64u * 30);
  for (size_t i = 30; i < 40; ++i) write(handle, records.substr(i * 64, 64));
  EXPECT_EQ(position(handle), 64u * 40);
  uint64_t at = 0;
  ASSERT_EQ(platform::seekFile(handle, 64 * 35, SeekOrigin::start, at), 0);
  EXPECT_EQ(read(handle, 64), records.substr(64 * 35, 64));
  EXPECT_EQ(contract::fileBytes("WORK\\DATA"), records);
  // Written over in the middle, then closed: the close writes out what is held.
  write(handle, std::string(64, 'x'));
  write(handle, std::string(64, 'y'));
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contract::fileBytes("WORK\\DATA"),
            records.substr(0, 64 * 36) + std::string(64, 'x') + std::string(64, 'y') +
                records.substr(64 * 38));
  // A write larger than a block's room goes straight through, after what was held.
  ASSERT_EQ(platform::createFile("C:\\WORK\\BIG", handle), 0);
  const std::string big = pattern(60000);
  write(handle, big.substr(0, 64));
  write(handle, big.substr(64, 64));
  write(handle, big.substr(128, 50000));
  write(handle, big.substr(50128));
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contract::fileBytes("WORK\\BIG"), big);
}

// At the end of a run the held writes are written at their place in the file, the position left
// where the program stands: nothing twice, and the same bytes once more when the program then
// writes them out itself.
TEST_F(BLOCKS, TheWriteOutAtTheEndWritesWhatIsHeldAtItsPlace) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::createFile("C:\\WORK\\DATA", handle), 0);
  const std::string records = pattern(64 * 10);
  for (size_t i = 0; i < 10; ++i) write(handle, records.substr(i * 64, 64));
  EXPECT_EQ(contract::fileBytes("WORK\\DATA").size(), 64u);
  contract::writeOutAsAtTheEnd();
  EXPECT_EQ(contract::fileBytes("WORK\\DATA"), records);
  EXPECT_EQ(position(handle), 64u * 10);
  write(handle, records.substr(0, 64));
  EXPECT_EQ(position(handle), 64u * 11);
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contract::fileBytes("WORK\\DATA"), records + records.substr(0, 64));
}

}  // namespace
