// Disk files in blocks through the Windows file services (run under Wine): what the program
// reads and writes is what the file holds, wherever it seeks, cuts, asks the size, locks or
// closes; held writes reach the file when asked and at the close, and the write-out at the end
// of a run writes them at their place once, leaving the position where the program stands.
#include "platform/windows/blocks_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/file_services.h"
#include "platform/windows/names_windows.h"

using platform::Access;
using platform::FileHandle;
using platform::SeekOrigin;

namespace {

class WindowsBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    folder = std::wstring(temp) + L"morbel-blocks-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(platform::windows_host::dosPathOf(folder, dosFolder));
  }
  void TearDown() override {
    for (const char* name : {"DATA", "BIG"}) DeleteFileW(path(name).c_str());
    RemoveDirectoryW(folder.c_str());
  }
  std::wstring path(const char* name) const {
    return folder + L"\\" + platform::windows_host::wideOf(name);
  }
  std::string dos(const char* name) const { return dosFolder + "\\" + name; }

  // The file's bytes as another program reads them, through a handle of its own.
  std::string contents(const char* name) const {
    const HANDLE handle = CreateFileW(path(name).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    std::string bytes;
    char part[65536];
    DWORD got = 0;
    while (ReadFile(handle, part, sizeof part, &got, nullptr) && got > 0) bytes.append(part, got);
    CloseHandle(handle);
    return bytes;
  }
  void make(const char* name, const std::string& bytes) const {
    const HANDLE handle = CreateFileW(path(name).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr));
    CloseHandle(handle);
  }

  // count bytes of a pattern that tells every position apart.
  static std::string pattern(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
  }
  static uint16_t write(FileHandle handle, const std::string& bytes) {
    uint16_t written = 0;
    EXPECT_EQ(platform::writeFile(handle, bytes.data(), static_cast<uint16_t>(bytes.size()), written), 0);
    return written;
  }
  static std::string read(FileHandle handle, uint16_t count) {
    std::string bytes(count, '\0');
    uint16_t got = 0;
    EXPECT_EQ(platform::readFile(handle, bytes.data(), count, got), 0);
    bytes.resize(got);
    return bytes;
  }
  static uint64_t position(FileHandle handle) {
    uint64_t at = 0;
    EXPECT_EQ(platform::seekFile(handle, 0, SeekOrigin::current, at), 0);
    return at;
  }

  std::wstring folder;
  std::string dosFolder;
};

TEST_F(WindowsBlocks, ReadsAheadAndKeepsThePositionsOfTheProgram) {
  const std::string content = pattern(3 * platform::windows_host::blockSize + 1000);
  make("DATA", content);
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile(dos("DATA").c_str(), Access::readWrite, handle), 0);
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
  EXPECT_EQ(contents("DATA"), content.substr(0, 1128));
}

TEST_F(WindowsBlocks, HeldWritesReachTheFileWhenAskedAndBeforeAnythingElse) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::createFile(dos("DATA").c_str(), handle), 0);
  const std::string records = pattern(64 * 40);
  for (size_t i = 0; i < 20; ++i) write(handle, records.substr(i * 64, 64));
  // The first write went straight through; the rest are held until asked for.
  EXPECT_EQ(contents("DATA").size(), 64u);
  EXPECT_EQ(platform::writeOutHeldWrites(), 0);
  EXPECT_EQ(contents("DATA"), records.substr(0, 64 * 20));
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
  EXPECT_EQ(contents("DATA"), records);
  // Written over in the middle, then closed: the close writes out what is held.
  write(handle, std::string(64, 'x'));
  write(handle, std::string(64, 'y'));
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contents("DATA"), records.substr(0, 64 * 36) + std::string(64, 'x') +
                                  std::string(64, 'y') + records.substr(64 * 38));
  // A write larger than a block's room goes straight through, after what was held.
  ASSERT_EQ(platform::createFile(dos("BIG").c_str(), handle), 0);
  const std::string big = pattern(60000);
  write(handle, big.substr(0, 64));
  write(handle, big.substr(64, 64));
  write(handle, big.substr(128, 50000));
  write(handle, big.substr(50128));
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contents("BIG"), big);
}

// Another program writes the file while the run has read ahead in it: once the run holds the
// lock, it reads what the other program wrote, not what it had read ahead.
TEST_F(WindowsBlocks, ALockTakenAfterAReadReadsWhatAnotherProgramWroteMeanwhile) {
  const std::string content = pattern(64 * 100);
  make("DATA", content);
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile(dos("DATA").c_str(), Access::readOnly, handle), 0);
  EXPECT_EQ(read(handle, 64), content.substr(0, 64));
  EXPECT_EQ(read(handle, 64), content.substr(64, 64));  // the rest read ahead
  const std::string changed = content.substr(0, 128) + std::string(64 * 98, 'z');
  make("DATA", changed);
  ASSERT_EQ(platform::lockFile(handle, platform::LockKind::shared, 0), 0);
  EXPECT_EQ(read(handle, 64), changed.substr(128, 64));
  EXPECT_EQ(position(handle), 192u);
  EXPECT_EQ(platform::closeFile(handle), 0);
}

// At the end of a run (the console closed) the held writes are written at their place in the
// file, the position left where the program stands: nothing twice, and the same bytes once more
// when the program then writes them out itself.
TEST_F(WindowsBlocks, TheWriteOutAtTheEndWritesWhatIsHeldAtItsPlace) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::createFile(dos("DATA").c_str(), handle), 0);
  const std::string records = pattern(64 * 10);
  for (size_t i = 0; i < 10; ++i) write(handle, records.substr(i * 64, 64));
  EXPECT_EQ(contents("DATA").size(), 64u);
  platform::windows_host::diskBlocks.writeOutAfterSignal();
  EXPECT_EQ(contents("DATA"), records);
  write(handle, records.substr(0, 64));
  EXPECT_EQ(position(handle), 64u * 11);
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contents("DATA"), records + records.substr(0, 64));
}

}  // namespace
