// The Windows host's rules on names and command lines, as tables; and the translation of file
// arguments on files made for the test (run under Wine).
#include "platform/windows/names_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/file_arguments.h"
#include "platform/windows/errors_windows.h"
#include "platform/windows/startup_windows.h"

namespace {

using platform::windows_host::Device;

TEST(WindowsCommandLine, SplitAsWindowsProgramsSplitIt) {
  struct Case {
    const wchar_t* line;
    std::vector<std::wstring> arguments;
  };
  const Case cases[] = {
      {L"MORBEL.EXE", {}},
      {L"MORBEL.EXE  /F   msgtmp\t/B ", {L"/F", L"msgtmp", L"/B"}},
      {L"\"C:\\Program Files\\morbel\\MORBEL.EXE\" /H", {L"/H"}},
      {L"m /F \"My Letter.txt\" /B", {L"/F", L"My Letter.txt", L"/B"}},
      {L"m a\"b c\"d", {L"ab cd"}},
      {L"m \\\\server\\share\\x.txt", {L"\\\\server\\share\\x.txt"}},
      {L"m \"C:\\Mail\\\\\" x", {L"C:\\Mail\\", L"x"}},  // \\ before a quote is one backslash
      {L"m a\\\"b", {L"a\"b"}},                         // \" is a quote
      {L"m \"say \"\"hi\"\"\"", {L"say \"hi\""}},         // "" within quotes is a quote
      {L"m \"\"", {L""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windows_host::argumentsOf(c.line), c.arguments)
        << platform::windows_host::utf8Of(c.line, wcslen(c.line));
  }
}

TEST(WindowsNames, BytesAndUtf16) {
  struct Case {
    std::string bytes;
    std::wstring wide;
    std::string back;  // utf8Of(wide)
  };
  const Case cases[] = {
      {"C:\\MAIL\\X.TXT", L"C:\\MAIL\\X.TXT", "C:\\MAIL\\X.TXT"},
      {"caf\xc3\xa9", L"caf\u00e9", "caf\xc3\xa9"},
      {"\xf0\x9f\x98\x80", L"\U0001F600", "\xf0\x9f\x98\x80"},
      // A byte that is no UTF-8 is its glyph of the PC character set.
      {"caf\x82", L"caf\u00e9", "caf\xc3\xa9"},
      {"\xb0\xdb", L"\u2591\u2588", "\xe2\x96\x91\xe2\x96\x88"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windows_host::wideOf(c.bytes.c_str()), c.wide) << c.bytes;
    EXPECT_EQ(platform::windows_host::utf8Of(c.wide), c.back) << c.bytes;
  }
  const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b'};
  EXPECT_EQ(platform::windows_host::utf8Of(lone, 3), "a\xef\xbf\xbd" "b");
}

TEST(WindowsNames, DevicesInAnyDirectoryWithAnyExtension) {
  struct Case {
    const char* name;
    Device device;
  };
  const Case cases[] = {
      {"NUL", Device::nul},         {"C:\\WORK\\NUL", Device::nul}, {"c:nul", Device::nul},
      {"C:\\CON.TXT", Device::con}, {"con", Device::con},           {"CONSOLE", Device::none},
      {"NULL", Device::none},       {"C:\\NUL\\X", Device::none},    {"C:\\XCON", Device::none},
      {"PRN", Device::other},       {"aux.txt", Device::other},     {"COM1", Device::other},
      {"C:\\LPT9.LOG", Device::other}, {"COM0", Device::none},       {"COM10", Device::none},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::windows_host::deviceOf(c.name), c.device) << c.name;
}

TEST(WindowsErrors, OneTableOfDosCodes) {
  const std::pair<unsigned long, uint16_t> cases[] = {
      {0, 0},
      {ERROR_FILE_NOT_FOUND, 2},
      {ERROR_PATH_NOT_FOUND, 3},
      {ERROR_TOO_MANY_OPEN_FILES, 4},
      {ERROR_ACCESS_DENIED, 5},
      {ERROR_INVALID_HANDLE, 6},
      {ERROR_SHARING_VIOLATION, 5},
      {ERROR_INVALID_NAME, 3},
      {ERROR_DISK_FULL, 101},
      {ERROR_HANDLE_DISK_FULL, 101},
      {ERROR_WRITE_PROTECT, 150},
      {ERROR_NOT_READY, 152},
      {ERROR_CRC, 154},
      {ERROR_GEN_FAILURE, 162},
      {ERROR_OPERATION_ABORTED, 4},
      {ERROR_NEGATIVE_SEEK, 131},  // passed on: DOS has the same code
      {ERROR_NOT_SUPPORTED, 50},
      {ERROR_INVALID_FLAGS, 162},  // 1004: more than the report's three digits
  };
  for (const auto& [error, code] : cases) {
    EXPECT_EQ(platform::windows_host::dosError(error), code) << error;
  }
}

// A folder of the test's own under the temporary folder, removed with what the test made in it.
class WindowsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    folder = std::wstring(temp) + L"morbel-names-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  }
  void TearDown() override {
    for (const std::wstring& file : made) DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
  }
  std::wstring make(const std::wstring& name) {
    const std::wstring path = folder + L"\\" + name;
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    made.push_back(path);
    return path;
  }
  static bool sameEntry(const std::wstring& a, const std::wstring& b) {
    BY_HANDLE_FILE_INFORMATION infoA{};
    BY_HANDLE_FILE_INFORMATION infoB{};
    for (auto [path, info] : {std::pair{&a, &infoA}, std::pair{&b, &infoB}}) {
      const HANDLE handle = CreateFileW(path->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
      if (handle == INVALID_HANDLE_VALUE) return false;
      GetFileInformationByHandle(handle, info);
      CloseHandle(handle);
    }
    return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
           infoA.nFileIndexLow == infoB.nFileIndexLow && infoA.nFileIndexHigh == infoB.nFileIndexHigh;
  }
  std::wstring folder;
  std::vector<std::wstring> made;
};

TEST_F(WindowsFolder, LongNamesBecomeDosPathsOfTheFilesTheyName) {
  const std::wstring letter = make(L"My Letter to Zo\u00eb.txt");
  const std::wstring draft = make(L"draft.txt");
  for (const std::wstring& file : {letter, draft}) {
    char name[256];
    ASSERT_TRUE(platform::translateFileArgument(platform::windows_host::utf8Of(file).c_str(), name));
    const std::wstring dos = platform::windows_host::wideOf(name);
    EXPECT_TRUE(platform::windows_host::isDosForm(dos)) << name;
    EXPECT_LE(strlen(name), 79u);
    EXPECT_TRUE(sameEntry(dos, file)) << name;
  }
  // A new file: its folder in short names, its name as typed; a missing folder stays in it.
  char name[256];
  ASSERT_TRUE(platform::translateFileArgument(
      platform::windows_host::utf8Of(folder + L"/new.txt").c_str(), name));
  const std::string text = name;
  EXPECT_EQ(text.substr(text.size() - 8), "\\new.txt");
  EXPECT_TRUE(sameEntry(platform::windows_host::wideOf(text.substr(0, text.size() - 8).c_str()), folder));
  ASSERT_TRUE(platform::translateFileArgument(
      platform::windows_host::utf8Of(folder + L"\\no folder\\x.txt").c_str(), name));
  EXPECT_NE(std::string(name).find("\\no folder\\x.txt"), std::string::npos) << name;
  // A DOS path is taken as typed.
  EXPECT_FALSE(platform::translateFileArgument("C:\\MAIL\\X.TXT", name));
  EXPECT_FALSE(platform::translateFileArgument("..\\X.TXT", name));
}

}  // namespace
