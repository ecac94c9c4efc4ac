// The DOS view: 8.3 names and aliases, drives and the current directory, name resolution, and
// the environment block and command tail built under the view. Runs on a fresh directory tree.
#include "platform/posix/dos_view.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/file_services.h"
#include "platform/posix/host.h"
#include "tests/unit/dos_drive_fixture.h"

namespace fs = std::filesystem;
using platform::posix::DriveRoots;
using platform::posix::ResolvedName;

namespace {

// A fresh directory with mixed-case names, removed after the test:
//   Mail/Draft-2026.txt  Mail/Draft-2027.txt  Mail/msgtmp  Mail/Notes  Mail/NoTes  Mail/nOTES
//   Long Directory/file  link -> Mail
class DosViewTree : public DosDriveTest {
 protected:
  void SetUp() override {
    DosDriveTest::SetUp();
    for (const char* file : {"Mail/Draft-2026.txt", "Mail/Draft-2027.txt", "Mail/msgtmp",
                             "Mail/Notes", "Mail/NoTes", "Mail/nOTES", "Long Directory/file"}) {
      make(file);
    }
    fs::create_directory_symlink(root + "/Mail", root + "/link");
  }
  void make(const std::string& relative) {
    fs::create_directories(fs::path(root + "/" + relative).parent_path());
    std::ofstream(root + "/" + relative) << relative;
  }

  // The view with the given drives (letter, directory below root) and working directory.
  void view(std::vector<std::pair<char, std::string>> drives, const std::string& cwd) {
    DriveRoots roots;
    for (const auto& [letter, directory] : drives)
      roots[static_cast<size_t>(letter - 'A')] = root + directory;
    std::string problem;
    ASSERT_TRUE(platform::posix::setUpDosView(roots, root + cwd, problem)) << problem;
  }
};

std::string currentDirectory(uint8_t drive, uint16_t& code) {
  char directory[65];
  code = platform::currentDirectory(drive, directory);
  return directory;
}

}  // namespace

TEST(DosViewNames, ShortNameRule) {
  const struct {
    const char* name;
    bool isShort;
  } cases[] = {
      {"MSGTMP", true},
      {"msgtmp", true},
      {"Draft.txt", true},
      {"12345678.123", true},
      {"{}~!.@#$", true},
      {"a-b_'(d)", true},
      {"", false},
      {"abcdefghi", false},
      {"a.abcd", false},
      {"a.", false},
      {".profile", false},
      {"a.b.c", false},
      {"a b", false},
      {"a+b", false},
      {"caf\xc3\xa9", false},
      {"semi;colon", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::posix::isShortName(c.name), c.isShort) << c.name;
}

TEST(DosViewNames, AliasesAreNumberedInByteOrderAmongCollidingNames) {
  std::vector<std::string> longNames;
  std::vector<std::string> longAliases;
  for (int i = 0; i < 10; ++i) {
    longNames.push_back("longname-0" + std::to_string(i));
    longAliases.push_back(i < 9 ? "LONGNA~" + std::to_string(i + 1) : "LONGN~10");
  }
  const struct {
    std::vector<std::string> hostNames;  // sorted in byte order
    std::vector<std::string> dosNames;
  } cases[] = {
      {{"Draft-2026.txt", "Draft-2027.txt"}, {"DRAFT-~1.TXT", "DRAFT-~2.TXT"}},
      {{"long file name.text"}, {"LONGFI~1.TEX"}},
      {{".profile", "msgtmp"}, {"PROFIL~1", "MSGTMP"}},
      {{"a+b,c;d=e[f]g.tar.gz"}, {"A_B_C_~1.GZ"}},
      {{"caf\xc3\xa9 menu.txt"}, {"CAF_ME~1.TXT"}},
      // Different extensions do not collide.
      {{"report 1.txt", "report 2.doc"}, {"REPORT~1.TXT", "REPORT~1.DOC"}},
      // A number whose alias is another entry's 8.3 name is skipped.
      {{"DRAFT-~1.TXT", "Draft-2026.txt"}, {"DRAFT-~1.TXT", "DRAFT-~2.TXT"}},
      // From ~10 on, the number takes a character of the name.
      {longNames, longAliases},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::posix::dosNamesOf(c.hostNames), c.dosNames) << c.hostNames.front();
  }
}

TEST_F(DosViewTree, CurrentDriveIsTheDeepestMappingOfTheWorkingDirectory) {
  const struct {
    std::vector<std::pair<char, std::string>> drives;
    std::string cwd;
    uint8_t drive;  // 0 for A
    std::string directory;
  } cases[] = {
      {{{'C', ""}}, "/Mail", 2, "MAIL"},
      {{{'C', ""}}, "/Long Directory", 2, "LONGDI~1"},
      {{{'C', ""}, {'D', "/Mail"}}, "/Mail", 3, ""},
      {{{'D', "/Mail"}, {'C', ""}}, "", 2, ""},
      // Symbolic links on either side are resolved first.
      {{{'C', ""}, {'E', "/link"}}, "/Mail", 4, ""},
      {{{'C', ""}}, "/link", 2, "MAIL"},
  };
  for (const auto& c : cases) {
    view(c.drives, c.cwd);
    uint16_t code = 0;
    EXPECT_EQ(platform::currentDrive(), c.drive) << c.cwd;
    EXPECT_EQ(currentDirectory(0, code), c.directory) << c.cwd;
    EXPECT_EQ(currentDirectory(static_cast<uint8_t>(c.drive + 1), code), c.directory) << c.cwd;
    for (const auto& [letter, directory] : c.drives) {
      if (letter - 'A' != c.drive) {
        EXPECT_EQ(currentDirectory(static_cast<uint8_t>(letter - 'A' + 1), code), "");
      }
    }
    currentDirectory(26, code);  // Z: is never mapped here
    EXPECT_EQ(code, 15);
    currentDirectory(27, code);
    EXPECT_EQ(code, 15);
  }
}

TEST_F(DosViewTree, WorkingDirectoryOnNoDriveOrTooDeepIsRefused) {
  DriveRoots roots;
  roots[3] = root + "/Mail";
  std::string problem;
  EXPECT_FALSE(platform::posix::setUpDosView(roots, root + "/Long Directory", problem));
  EXPECT_NE(problem.find("lies on no drive"), std::string::npos) << problem;

  std::string deep = root;
  for (int i = 0; i < 8; ++i) deep += "/abcdefgh";  // 71 characters in DOS form
  fs::create_directories(deep);
  roots[2] = root;
  EXPECT_FALSE(platform::posix::setUpDosView(roots, deep, problem));
  EXPECT_NE(problem.find("too deep"), std::string::npos) << problem;
}

TEST_F(DosViewTree, StartEndsTheRunWhenTheWorkingDirectoryLiesOnNoDrive) {
  const char* argv[] = {"morbel", nullptr};
  EXPECT_EXIT(
      {
        setenv("MORBEL_DRIVE_C", (root + "/Mail").c_str(), 1);
        if (chdir(root.c_str()) == 0) platform::posix::start(1, const_cast<char**>(argv));
      },
      ::testing::ExitedWithCode(1), "morbel: the working directory .* lies on no drive");
}

TEST(DosViewDrives, DrivesComeFromTheirVariables) {
  const char* none[] = {"HOME=/root", "MORBEL_DRIVE_c=/x", "MORBEL_DRIVE_D=", nullptr};
  DriveRoots roots = platform::posix::driveRootsFrom(none);
  for (size_t i = 0; i < 26; ++i) EXPECT_EQ(roots[i], i == 2 ? "/" : "") << i;

  const char* some[] = {"MORBEL_DRIVE_D=/first", "MORBEL_DRIVE_Z=/z", "MORBEL_DRIVE_D=/second",
                        nullptr};
  roots = platform::posix::driveRootsFrom(some);
  for (size_t i = 0; i < 26; ++i) EXPECT_EQ(roots[i], i == 3 ? "/first" : i == 25 ? "/z" : "") << i;
}

TEST_F(DosViewTree, NamesResolveByExactNameThenCaseThenAlias) {
  view({{'C', ""}, {'D', "/Mail"}}, "/Mail");
  using Kind = ResolvedName::Kind;
  const struct {
    const char* name;
    uint16_t code;
    Kind kind;
    const char* host;  // below root
  } cases[] = {
      {"C:\\MAIL\\DRAFT-~1.TXT", 0, Kind::hostEntry, "/Mail/Draft-2026.txt"},
      {"C:\\MAIL\\draft-~2.txt", 0, Kind::hostEntry, "/Mail/Draft-2027.txt"},
      {"C:\\MAIL\\Draft-2027.txt", 0, Kind::hostEntry, "/Mail/Draft-2027.txt"},
      {"C:\\MAIL\\MSGTMP", 0, Kind::hostEntry, "/Mail/msgtmp"},
      {"C:\\MAIL\\NOTES", 0, Kind::hostEntry, "/Mail/NoTes"},  // first in byte order
      {"C:\\MAIL\\nOTES", 0, Kind::hostEntry, "/Mail/nOTES"},  // exact before case
      {"C:\\LONGDI~1\\FILE", 0, Kind::hostEntry, "/Long Directory/file"},
      {"c:/mail/./../MAIL/msgtmp", 0, Kind::hostEntry, "/Mail/msgtmp"},
      {"C:\\..\\..\\MAIL\\MSGTMP", 0, Kind::hostEntry, "/Mail/msgtmp"},
      {"C:\\MAIL\\MSGTMP.", 0, Kind::hostEntry, "/Mail/msgtmp"},
      {"C:\\MAIL\\", 0, Kind::hostEntry, "/Mail"},
      {"C:\\", 0, Kind::hostEntry, ""},
      {"MSGTMP", 0, Kind::hostEntry, "/Mail/msgtmp"},
      {"..\\MSGTMP", 0, Kind::hostEntry, "/Mail/msgtmp"},  // D:'s root is as high as it goes
      {"C:\\LINK\\MSGTMP", 0, Kind::hostEntry, "/link/msgtmp"},
      {"D:MSGTMP", 0, Kind::hostEntry, "/Mail/msgtmp"},
      {"C:MSGTMP", 0, Kind::missingEntry, "/MSGTMP"},  // C:'s current directory is its root
      {"C:\\MAIL\\NEW.TXT", 0, Kind::missingEntry, "/Mail/NEW.TXT"},
      {"C:\\MAIL\\DRAFT-~3.TXT", 0, Kind::missingEntry, "/Mail/DRAFT-~3.TXT"},
      {"C:\\NOPE\\X", 3, Kind::hostEntry, ""},
      {"C:\\MAIL\\MSGTMP\\X", 3, Kind::hostEntry, ""},
      {"Q:\\X", 3, Kind::hostEntry, ""},
      {"1:\\X", 3, Kind::hostEntry, ""},
      {"C:\\MAIL\\nul", 0, Kind::nullDevice, ""},
      {"NUL.TXT", 0, Kind::nullDevice, ""},
      {"C:\\NOPE\\NUL", 3, Kind::hostEntry, ""},
      {"C:\\MAIL\\MSGTMP\\NUL", 3, Kind::hostEntry, ""},
      {"C:\\MAIL\\Con.log", 0, Kind::consoleDevice, ""},
      {"C:\\MAIL\\PRN", 0, Kind::otherDevice, ""},
      {"C:\\MAIL\\com1.txt", 0, Kind::otherDevice, ""},
  };
  for (const auto& c : cases) {
    ResolvedName resolved;
    EXPECT_EQ(platform::posix::resolveDosName(c.name, resolved), c.code) << c.name;
    if (c.code != 0) continue;
    EXPECT_EQ(resolved.kind, c.kind) << c.name;
    if (c.kind == Kind::hostEntry || c.kind == Kind::missingEntry) {
      EXPECT_EQ(resolved.hostPath, root + c.host) << c.name;
    }
  }

  // Relative names start at a current directory below the root. Its twin CASE, which an
  // exact look-up of "CASE" would find first, must not capture names in the current directory.
  make("Case/inner");
  make("CASE/other");
  view({{'C', ""}}, "/Case");
  for (const char* name : {"INNER", "C:\\CASE\\INNER", ".\\INNER"}) {
    ResolvedName resolved;
    EXPECT_EQ(platform::posix::resolveDosName(name, resolved), 0) << name;
    EXPECT_EQ(resolved.hostPath, root + "/Case/inner") << name;
  }
  view({{'C', ""}}, "/Long Directory");
  const struct {
    const char* name;
    const char* host;
  } relative[] = {
      {"FILE", "/Long Directory/file"},     {".\\FILE", "/Long Directory/file"},
      {"..\\MAIL\\MSGTMP", "/Mail/msgtmp"}, {"C:\\LONGDI~1\\FILE", "/Long Directory/file"},
      {"C:FILE", "/Long Directory/file"},
  };
  for (const auto& c : relative) {
    ResolvedName resolved;
    EXPECT_EQ(platform::posix::resolveDosName(c.name, resolved), 0) << c.name;
    EXPECT_EQ(resolved.hostPath, root + c.host) << c.name;
  }
}

TEST_F(DosViewTree, HostPathsShowAsDosPaths) {
  view({{'C', ""}, {'D', "/Mail"}}, "");
  const struct {
    std::string host;  // below root
    bool allowMissingLast;
    const char* dos;  // nullptr: no DOS path
  } cases[] = {
      {"/Mail/Draft-2026.txt", false, "D:\\DRAFT-~1.TXT"},
      {"/Long Directory/file", false, "C:\\LONGDI~1\\FILE"},
      {"/link/msgtmp", false, "D:\\MSGTMP"},
      {"", false, "C:\\"},
      {"/Long Directory/new file", false, nullptr},
      {"/Long Directory/new file", true, "C:\\LONGDI~1\\NEW FILE"},
      {"/Nope/new", true, nullptr},
  };
  for (const auto& c : cases) {
    std::string dos;
    const bool found = platform::posix::dosPathOfHost(root + c.host, c.allowMissingLast, dos);
    EXPECT_EQ(found, c.dos != nullptr) << c.host;
    if (found && c.dos != nullptr) {
      EXPECT_EQ(dos, c.dos) << c.host;
    }
  }
  std::string dos;
  EXPECT_FALSE(platform::posix::dosPathOfHost("/usr", false, dos));
}

TEST_F(DosViewTree, PathIsTranslatedWhenItIsAHostList) {
  view({{'C', ""}, {'D', "/Mail"}}, "/Mail");
  const struct {
    std::string value;
    std::string dos;
  } cases[] = {
      {root + "/Mail:" + root + "/missing:/usr:" + root + "/Mail/msgtmp::../Long Directory/",
       "D:\\;C:\\LONGDI~1"},
      {"/usr:/bin", ""},
      {"C:\\DOS;;D:\\UTIL\\", "C:\\DOS;;D:\\UTIL\\"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::posix::dosPathList(c.value), c.dos) << c.value;
}

TEST_F(DosViewTree, EnvironmentBlockKeepsVariablesInOrderAndLeavesOutWhatDoesNotFit) {
  view({{'C', ""}}, "");
  const std::string huge = "HUGE=" + std::string(40000, 'x');
  const std::string path = "PATH=" + root + "/Mail";
  const char* variables[] = {"HOME=/root", huge.c_str(), path.c_str(),
                             "Path=/usr",  "EMPTY=",     nullptr};
  platform::posix::buildEnvironmentBlock(variables);
  const char* block = platform::environmentBlock();
  std::vector<std::string> strings;
  for (const char* s = block; *s != 0; s += strlen(s) + 1) strings.emplace_back(s);
  EXPECT_EQ(strings,
            (std::vector<std::string>{"HOME=/root", "PATH=C:\\MAIL", "Path=/usr", "EMPTY="}));

  const char* empty[] = {nullptr};
  platform::posix::buildEnvironmentBlock(empty);
  EXPECT_EQ(platform::environmentBlock()[0], 0);
}

TEST_F(DosViewTree, CommandTailJoinsArgumentsAndTranslatesHostPaths) {
  view({{'C', ""}}, "/Mail");
  const struct {
    std::vector<std::string> arguments;
    std::string tail;
  } cases[] = {
      {{}, ""},
      {{"/F", "msgtmp", "/B"}, "/F msgtmp /B"},
      {{"/F", "\"my", "file\"", "", "/b"}, "/F \"my file\"  /b"},
      {{"/F", root + "/Mail/Draft-2026.txt"}, "/F C:\\MAIL\\DRAFT-~1.TXT"},
      {{"/C", root + "/Long Directory/out.txt"}, "/C C:\\LONGDI~1\\OUT.TXT"},
      {{"/A", root + "/Nope/x"}, "/A " + root + "/Nope/x"},
      {{"/A", "/usr/share"}, "/A /usr/share"},
      {{"/HELP", "./Mail/msgtmp", "/x"}, "/HELP ./Mail/msgtmp /x"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"morbel"};
    for (const std::string& argument : c.arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    platform::posix::buildCommandTail(static_cast<int>(argv.size() - 1), argv.data());
    size_t length = 0;
    const char* tail = platform::commandTail(length);
    EXPECT_EQ(std::string(tail, length), c.tail);
  }
}
