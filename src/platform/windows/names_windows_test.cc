// The Windows host's rules on names and command lines, as tables; and the translation of file
// arguments on files made for the test (run under Wine).
#include "platform/windows/names_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/common/short_names.h"
#include "platform/file_arguments.h"
#include "platform/file_services.h"
#include "platform/windows/errors_windows.h"
#include "platform/windows/host_directory_windows.h"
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
    for (auto inside = folders.rbegin(); inside != folders.rend(); ++inside) RemoveDirectoryW(inside->c_str());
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
  std::vector<std::wstring> folders;  // made inside folder, removed before it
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

TEST(WindowsNames, HostFormOfWindowsPaths) {
  struct Case {
    const wchar_t* windows;
    const char* host;
    const wchar_t* back;  // windowsPathOf(host)
  };
  const Case cases[] = {
      {L"C:\\", "/C:", L"C:\\"},
      {L"c:\\Mail\\x.txt", "/C:/Mail/x.txt", L"C:\\Mail\\x.txt"},
      {L"C:\\Mail\\", "/C:/Mail", L"C:\\Mail"},
      {L"\\\\?\\D:\\Long Name", "/D:/Long Name", L"D:\\Long Name"},
      {L"\\\\server\\share", "/UNC/server/share", L"\\\\server\\share\\"},
      {L"\\\\server\\share\\Mail\\x.txt", "/UNC/server/share/Mail/x.txt",
       L"\\\\server\\share\\Mail\\x.txt"},
      {L"\\\\?\\UNC\\server\\share\\x", "/UNC/server/share/x", L"\\\\server\\share\\x"},
      {L"\\\\server", "", L""},              // a server without a share holds no files
      {L"\\\\.\\PhysicalDrive0", "", L""},  // a device
      {L"C:relative", "", L""},
  };
  for (const Case& c : cases) {
    const std::string host = platform::windows_host::hostFormOf(c.windows);
    EXPECT_EQ(host, c.host) << platform::windows_host::utf8Of(c.windows, wcslen(c.windows));
    EXPECT_EQ(platform::windows_host::windowsPathOf(host), c.back) << c.host;
  }
}

// The system's directories as a volume shows them that keeps 8.3 names only for the entries
// given in shortNames (by name, in any directory): every other name that is no 8.3 name has
// none. And shares (\\server\share), which Wine does not reach, held by folders of the test's.
class TestVolume final : public platform::windows_host::WindowsDirectories {
 public:
  std::map<std::string, std::string> shortNames;
  std::map<std::string, std::string> shares;  // the host path of the folder of each share
  std::string working;      // the working directory, when not ""

  uint16_t list(const char* directory, platform::common::Listing& listing) override {
    // Each entry is handed on with the volume's own name of it instead of the system's.
    struct OwnNames {
      const TestVolume* volume;
      platform::common::Listing* to;
    } names{this, &listing};
    platform::common::Listing own(
        [](void* context, std::string_view name, std::string_view) {
          const OwnNames& names = *static_cast<OwnNames*>(context);
          return names.to->add(name, names.volume->ownNameOf(std::string(name)));
        },
        &names);
    return WindowsDirectories::list(real(directory).c_str(), own);
  }
  bool ownName(const char* path, platform::common::OwnName& name) override {
    platform::common::EntryInfo info;
    if (look(path, info) != 0) return false;
    const std::string given = path;
    const std::string own = ownNameOf(given.substr(given.rfind('/') + 1));
    name = std::string_view(own);
    return !own.empty();
  }
  uint16_t look(const char* path, platform::common::EntryInfo& info) override {
    return WindowsDirectories::look(real(path).c_str(), info);
  }
  uint16_t workingDirectory(platform::common::HostPath& path) override {
    if (working.empty()) return WindowsDirectories::workingDirectory(path);
    path = std::string_view(working);
    return 0;
  }

 private:
  std::string real(const std::string& path) const {
    for (const auto& [share, held] : shares) {
      if (path.compare(0, share.size(), share) == 0 && (path.size() == share.size() || path[share.size()] == '/'))
        return held + path.substr(share.size());
    }
    return path;
  }
  std::string ownNameOf(const std::string& name) const {
    if (const auto found = shortNames.find(name); found != shortNames.end()) return found->second;
    if (!platform::common::isShortName({name.data(), name.size()})) return std::string();
    std::string upper = name;
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    }
    return upper;
  }
};

// The names of the run over a test volume, and over the system's again after the test.
class WindowsNamesOnVolume : public WindowsFolder {
 protected:
  void TearDown() override {
    std::string problem;
    platform::windows_host::setUpNames(platform::windows_host::systemDirectories(), problem);
    WindowsFolder::TearDown();
  }
  void useVolume() {
    std::string problem;
    ASSERT_TRUE(platform::windows_host::setUpNames(volume, problem)) << problem;
  }
  static std::string dosPathOf(const std::wstring& path) {
    std::string dos;
    EXPECT_TRUE(platform::windows_host::dosPathOf(path, dos)) << platform::windows_host::utf8Of(path);
    return dos;
  }
  static std::string contentOf(const std::string& dosName) {
    platform::FileHandle handle = 0;
    if (platform::openFile(dosName.c_str(), platform::Access::readOnly, handle) != 0) return "(no open)";
    char bytes[64];
    uint16_t got = 0;
    platform::readFile(handle, bytes, sizeof bytes, got);
    platform::closeFile(handle);
    return std::string(bytes, got);
  }
  void write(const std::wstring& path, const char* text) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(handle, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(handle);
  }
  TestVolume volume;
};

// Where the volume keeps no short name for an entry, the view's alias serves, numbered around
// the short names the volume keeps in the same directory; the alias names that entry for the
// file services as for the file arguments.
TEST_F(WindowsNamesOnVolume, EntriesWithoutShortNamesGoByTheViewsAliases) {
  const std::wstring one = make(L"alpha long one.txt");
  const std::wstring two = make(L"alpha long two.txt");
  const std::wstring notes = make(L"notes.txt");
  write(one, "one");
  write(two, "two");
  write(notes, "notes");
  // As Windows would have named the second, made while the volume still made short names.
  volume.shortNames["alpha long two.txt"] = "ALPHAL~1.TXT";
  useVolume();
  struct Case {
    const std::wstring* file;
    const char* dosName;
    const char* content;
  };
  const Case cases[] = {
      {&one, "ALPHAL~2.TXT", "one"},  // ~1 is the short name of another entry
      {&two, "ALPHAL~1.TXT", "two"},
      {&notes, "NOTES.TXT", "notes"},
  };
  const std::string folderDos = dosPathOf(folder);
  EXPECT_TRUE(platform::windows_host::isDosForm(platform::windows_host::wideOf(folderDos.c_str())))
      << folderDos;  // the folder's own long name has an alias too
  for (const Case& c : cases) {
    const std::string dos = dosPathOf(*c.file);
    EXPECT_EQ(dos, folderDos + "\\" + c.dosName);
    EXPECT_TRUE(sameEntry(platform::windows_host::hostPathOf(dos.c_str()), *c.file)) << dos;
    EXPECT_EQ(contentOf(dos), c.content) << dos;
    char name[256];
    ASSERT_TRUE(platform::translateFileArgument(platform::windows_host::utf8Of(*c.file).c_str(), name));
    EXPECT_EQ(std::string(name), dos);
  }
  // Named from the folder, as a relative name is once the program has expanded it.
  EXPECT_EQ(contentOf(folderDos + "\\alphal~2.txt"), "one");
  // An alias that no entry has names nothing, and a new file there keeps the name it is given.
  EXPECT_EQ(contentOf(folderDos + "\\ALPHAL~3.TXT"), "(no open)");
  platform::FileHandle handle = 0;
  ASSERT_EQ(platform::createFile((folderDos + "\\NEW.TXT").c_str(), handle), 0);
  platform::closeFile(handle);
  made.push_back(folder + L"\\NEW.TXT");
  EXPECT_NE(GetFileAttributesW((folder + L"\\NEW.TXT").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A current directory on a share gets the last free letter, at the share's root, and a file on
// another share a letter of its own; names on those letters reach the shares' files.
TEST_F(WindowsNamesOnVolume, SharesGetDriveLettersOfTheirOwn) {
  for (const wchar_t* inside : {L"\\Mail Box", L"\\Docs"}) {
    ASSERT_TRUE(CreateDirectoryW((folder + inside).c_str(), nullptr));
    folders.push_back(folder + inside);
  }
  write(make(L"Mail Box\\Letter to Zo\u00eb.txt"), "letter");
  write(make(L"Docs\\Notes.txt"), "notes");
  volume.shares["/UNC/server/share"] = platform::windows_host::hostFormOf(folder);
  volume.shares["/UNC/other/docs"] = platform::windows_host::hostFormOf(folder + L"\\Docs");
  volume.working = "/UNC/server/share/Mail Box";
  useVolume();
  const DWORD drives = GetLogicalDrives();
  uint8_t free = 25;
  while ((drives & (1u << free)) != 0) --free;
  const char drive = static_cast<char>('A' + free);
  EXPECT_EQ(platform::currentDrive(), free);
  char directory[65];
  ASSERT_EQ(platform::currentDirectory(0, directory), 0);
  const std::string mailBox = directory;
  EXPECT_TRUE(platform::windows_host::isDosForm(platform::windows_host::wideOf(directory))) << directory;
  const std::string dos = dosPathOf(L"\\\\server\\share\\Mail Box\\Letter to Zo\u00eb.txt");
  EXPECT_EQ(dos.substr(0, 3 + mailBox.size() + 1), std::string(1, drive) + ":\\" + mailBox + "\\") << dos;
  EXPECT_EQ(platform::windows_host::hostPathOf(dos.c_str()),
            L"\\\\server\\share\\Mail Box\\Letter to Zo\u00eb.txt");
  const std::string name = dos.substr(dos.rfind('\\') + 1);
  EXPECT_EQ(platform::windows_host::hostPathOf(name.c_str()),
            L"\\\\server\\share\\Mail Box\\Letter to Zo\u00eb.txt");
  EXPECT_EQ(platform::windows_host::hostPathOf("..\\NEW.TXT"), L"\\\\server\\share\\NEW.TXT");
  EXPECT_EQ(platform::windows_host::nameCheck((std::string(1, drive) + ":\\X").c_str()), 0);
  // Another share: the next free letter, at its root.
  std::string other;
  ASSERT_TRUE(platform::windows_host::dosPathOf(L"\\\\other\\docs\\Notes.txt", other));
  uint8_t next = static_cast<uint8_t>(free - 1);
  while ((drives & (1u << next)) != 0) --next;
  EXPECT_EQ(other, std::string(1, static_cast<char>('A' + next)) + ":\\NOTES.TXT");
  EXPECT_EQ(platform::windows_host::hostPathOf(other.c_str()), L"\\\\other\\docs\\NOTES.TXT");
  EXPECT_EQ(contentOf(other), "(no open)");  // Wine reaches no share
  // A UNC path typed as a file argument, whatever its names look like.
  for (const char* typed : {"\\\\other\\docs\\Notes.txt", "//other/docs/NOTES.TXT"}) {
    char argument[256];
    ASSERT_TRUE(platform::translateFileArgument(typed, argument)) << typed;
    EXPECT_EQ(std::string(argument), other) << typed;
  }
}

}  // namespace
