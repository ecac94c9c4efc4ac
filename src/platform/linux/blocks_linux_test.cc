// Disk files in blocks through the Linux file services, where Linux keeps a rule of its own (the
// rest is the blocks contract suite, tests/contract/blocks_contract_test.cc): a full disk in the
// middle of a held block leaves what fitted and says 101.
#include "platform/linux/blocks_linux.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "platform/file_services.h"
#include "tests/contract/file_steps.h"
#include "tests/unit/dos_drive_fixture.h"

using file_steps::pattern;
using file_steps::write;
using platform::FileHandle;

namespace {

class Blocks : public DosDriveTest {
 protected:
  void SetUp() override {
    DosDriveTest::SetUp();
    mapDrives("");
  }
};

// A file size limit stands for a full disk: the held records are written as far as it lets
// them, and the write-out says 101; later writes go straight through and come up short.
TEST_F(Blocks, AFullDiskInTheMiddleOfAHeldBlockLeavesWhatFittedAndSays101) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &before), 0);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 5 * 64 + 30;
  FileHandle handle = 0;
  ASSERT_EQ(platform::createFile("C:\\DATA", handle), 0);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  const std::string records = pattern(64 * 20);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(write(handle, records.substr(i * 64, 64)), 64);
  EXPECT_EQ(platform::writeOutHeldWrites(), 101);
  uint16_t written = 0;
  EXPECT_EQ(platform::writeFile(handle, records.data(), 64, written), 0);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(platform::closeFile(handle), 0);
  // Held again and cut short at the close: the close says 101.
  ASSERT_EQ(platform::createFile("C:\\MORE", handle), 0);
  for (size_t i = 0; i < 20; ++i) write(handle, records.substr(i * 64, 64));
  EXPECT_EQ(platform::closeFile(handle), 101);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  ASSERT_EQ(sigaction(SIGXFSZ, &before, nullptr), 0);
  EXPECT_EQ(readFile("DATA"), records.substr(0, 5 * 64 + 30));
  EXPECT_EQ(readFile("MORE"), records.substr(0, 5 * 64 + 30));
}

}  // namespace
