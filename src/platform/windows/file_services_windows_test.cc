// The Windows file services on files of the test's own (run under Wine): the read-only
// attribute that the host enforces itself, the locks between two handles, and what a name that
// is there or not gives.
#include "platform/file_services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/windows/names_windows.h"

namespace {

using platform::Access;
using platform::FileHandle;
using platform::LockKind;

// Checks the platform file calls against real files, by the DOS error codes and flags they give
// back. Before each test a folder named after the process id is made under the temp directory, and
// afterwards it is emptied and removed, so the tests share no files. The folder is kept under two
// names: the Windows path serves setup, attributes and cleanup, the DOS path serves the calls
// under test.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    folder = std::wstring(temp) + L"morbel-files-" + std::to_wstring(GetCurrentProcessId());
    // Fails when the folder already exists, so one left behind by an earlier test of this process
    // stops the next.
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(platform::windows_host::dosPathOf(folder, dosFolder));
  }
  void TearDown() override {
    // A file that a test makes under a new name must be added here, since RemoveDirectoryW removes
    // only an empty folder. Names the test did not make just fail to delete, which is ignored.
    for (const char* name : {"RO.TXT", "TAGS.TAG", "NEW.TXT"}) {
      const std::wstring path = folder + L"\\" + platform::windows_host::wideOf(name);
      // DeleteFileW refuses a read-only file, so the attribute goes first.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(folder.c_str());
  }
  std::string dos(const char* name) const { return dosFolder + "\\" + name; }
  // A failed ASSERT here leaves only this helper; the calling test runs on.
  void make(const char* name, const char* text, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    FileHandle handle = 0;
    ASSERT_EQ(platform::createFile(dos(name).c_str(), handle), 0);
    uint16_t put = 0;
    ASSERT_EQ(platform::writeFile(handle, text, static_cast<uint16_t>(strlen(text)), put), 0);
    ASSERT_EQ(platform::closeFile(handle), 0);
    const std::wstring path = folder + L"\\" + platform::windows_host::wideOf(name);
    // Set last, because a file already read-only could not be opened for the write.
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
  }
  std::wstring folder;
  std::string dosFolder;
};

TEST_F(WindowsFiles, ReadOnlyAttributeRefusesEveryWriteAndKeepsTheFile) {
  make("RO.TXT", "keep", FILE_ATTRIBUTE_READONLY);
  const std::string name = dos("RO.TXT");
  FileHandle handle = 0;
  EXPECT_EQ(platform::openFile(name.c_str(), Access::readWrite, handle), 5);
  EXPECT_EQ(platform::createFile(name.c_str(), handle), 5);
  // Starts as the opposite of the expected answer, so a call that leaves it untouched fails the
  // test.
  bool present = true;
  EXPECT_EQ(platform::testFile(name.c_str(), Access::readWrite, present), 0);
  EXPECT_FALSE(present);  // the tag file's DOS rule
  EXPECT_EQ(platform::testFile(name.c_str(), Access::readOnly, present), 0);
  EXPECT_TRUE(present);
  ASSERT_EQ(platform::openFile(name.c_str(), Access::readOnly, handle), 0);
  uint16_t count = 0;
  EXPECT_EQ(platform::writeFile(handle, "x", 1, count), 5);
  char text[8] = {};
  EXPECT_EQ(platform::readFile(handle, text, sizeof text, count), 0);
  // The count is 4, which also shows that the refused createFile above did not empty the file.
  EXPECT_EQ(std::string(text, count), "keep");
  uint8_t attributes = 0;
  EXPECT_EQ(platform::fileAttributes(name.c_str(), attributes), 0);
  // Masked, as the host may set other attribute bits too.
  EXPECT_EQ(attributes & platform::attributeReadOnly, platform::attributeReadOnly);
  EXPECT_EQ(platform::closeFile(handle), 0);
}

TEST_F(WindowsFiles, LocksOfTwoHandlesExcludeAsReadersAndWriters) {
  make("TAGS.TAG", "0123456789");
  const std::string name = dos("TAGS.TAG");
  FileHandle writer = 0;
  FileHandle reader = 0;
  FileHandle other = 0;
  ASSERT_EQ(platform::openFile(name.c_str(), Access::readWrite, writer), 0);
  ASSERT_EQ(platform::openFile(name.c_str(), Access::readOnly, reader), 0);
  ASSERT_EQ(platform::openFile(name.c_str(), Access::readOnly, other), 0);
  EXPECT_EQ(platform::lockFile(reader, LockKind::exclusive, 0), 5);  // a handle that may not write
  EXPECT_EQ(platform::lockFile(reader, LockKind::shared, 0), 0);
  EXPECT_EQ(platform::lockFile(other, LockKind::shared, 0), 0);  // readers go together
  EXPECT_EQ(platform::lockFile(writer, LockKind::exclusive, 0), platform::codeLockViolation);
  // No unlock call is made: closing the handle must give up its lock.
  EXPECT_EQ(platform::closeFile(reader), 0);
  EXPECT_EQ(platform::closeFile(other), 0);
  EXPECT_EQ(platform::lockFile(writer, LockKind::exclusive, 0), 0);  // the last reader is gone
  // The writer's exclusive lock does not hinder opening, only the lock that follows.
  ASSERT_EQ(platform::openFile(name.c_str(), Access::readOnly, reader), 0);
  EXPECT_EQ(platform::lockFile(reader, LockKind::shared, 200), platform::codeLockViolation);
  EXPECT_EQ(platform::closeFile(reader), 0);
  EXPECT_EQ(platform::closeFile(writer), 0);
}

TEST_F(WindowsFiles, NewFilesAndNamesThatAreNotThere) {
  const std::string name = dos("NEW.TXT");
  bool present = true;
  EXPECT_EQ(platform::testFile(name.c_str(), Access::write, present), 0);
  EXPECT_FALSE(present);
  FileHandle handle = 0;
  // 2 is a missing file in a folder that exists, 3 a missing folder on the way.
  EXPECT_EQ(platform::openFile(name.c_str(), Access::readOnly, handle), 2);
  EXPECT_EQ(platform::openFile(dos("NODIR\\X.TXT").c_str(), Access::readOnly, handle), 3);
  ASSERT_EQ(platform::createNewFile(name.c_str(), handle), 0);
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(platform::createNewFile(name.c_str(), handle), platform::codeFileExists);
  EXPECT_EQ(platform::testFile(name.c_str(), Access::write, present), 0);
  EXPECT_TRUE(present);
  EXPECT_TRUE(platform::sameFile(name.c_str(), dos("new.txt").c_str()));
  // RO.TXT does not exist in this test, so a name without a file must compare as different.
  EXPECT_FALSE(platform::sameFile(name.c_str(), dos("RO.TXT").c_str()));
  // NUL is the same device whatever folder stands before it.
  EXPECT_TRUE(platform::sameFile(dos("NUL").c_str(), "C:\\NUL"));
}

}  // namespace
