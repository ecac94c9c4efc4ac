// Disk files in blocks through the Windows file services (run under Wine), where Windows keeps a
// rule of its own (the rest is the blocks contract suite, tests/contract/blocks_contract_test.cc):
// a lock gives back what the handle read ahead before it.
#include "platform/windows/blocks_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/file_services.h"
#include "platform/windows/names_windows.h"
#include "tests/contract/file_steps.h"

using file_steps::pattern;
using file_steps::position;
using file_steps::read;
using platform::Access;
using platform::FileHandle;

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
    DeleteFileW(path("DATA").c_str());
    RemoveDirectoryW(folder.c_str());
  }
  std::wstring path(const char* name) const {
    return folder + L"\\" + platform::windows_host::wideOf(name);
  }
  std::string dos(const char* name) const { return dosFolder + "\\" + name; }

  void make(const char* name, const std::string& bytes) const {
    const HANDLE handle = CreateFileW(path(name).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr));
    CloseHandle(handle);
  }

  std::wstring folder;
  std::string dosFolder;
};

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

}  // namespace
