// The DOS view: drives and the current directory, the resolution of DOS names onto host paths,
// and host paths shown as DOS paths. Runs on a fresh directory tree.
#include "platform/posix/dos_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_services.h"
#include "tests/unit/dos_drive_fixture.h"

namespace fs = std::filesystem;
using platform::posix::DriveRoots;
using platform::posix::ResolvedName;

namespace {

// The code is passed out by reference while the text is returned. The service empties the buffer
// before it checks the drive, so a refused drive gives an empty string with the code 15. The 65
// bytes hold 64 characters and the closing zero.
std::string currentDirectory(uint8_t drive, uint16_t& code) {
  char directory[65];
  code = platform::currentDirectory(drive, directory);
  return directory;
}

}  // namespace

// Where several drives cover the working directory, the deepest one must win. With C: on the root
// and D: on /Mail, a start in /Mail lies on both and must come out as drive 3 with an empty
// directory, not as C: with MAIL.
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
    // Drive 0 asks for the current drive and 1 stands for A:, while currentDrive counts from 0. C:
    // is therefore 2 in the table and 3 in the next call.
    EXPECT_EQ(currentDirectory(0, code), c.directory) << c.cwd;
    EXPECT_EQ(currentDirectory(static_cast<uint8_t>(c.drive + 1), code), c.directory) << c.cwd;
    for (const auto& [letter, directory] : c.drives) {
      // The working directory places just the current drive; the other mapped drives start at
      // their own root, whose DOS form is the empty string.
      if (letter - 'A' != c.drive) {
        EXPECT_EQ(currentDirectory(static_cast<uint8_t>(letter - 'A' + 1), code), "");
      }
    }
    currentDirectory(26, code);  // Z: is never mapped here
    EXPECT_EQ(code, 15);
    // 27 becomes index 26, one past the last entry of the drive table, and has to be refused
    // before the directory is looked up.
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
  // Eight components of nine characters make 72, less the leading separator 71, which is more than
  // the 64 that a DOS current directory can hold.
  for (int i = 0; i < 8; ++i) deep += "/abcdefgh";  // 71 characters in DOS form
  // The directories are really created, so that length is the reason for the refusal and not a
  // missing path.
  fs::create_directories(deep);
  roots[2] = root;
  EXPECT_FALSE(platform::posix::setUpDosView(roots, deep, problem));
  EXPECT_NE(problem.find("too deep"), std::string::npos) << problem;
}

TEST(DosViewDrives, DrivesComeFromTheirVariables) {
  // None of these maps a drive: the letter must be a capital and an empty value counts as not set.
  // The default therefore applies, with C: on the host root.
  const char* none[] = {"HOME=/root", "MORBEL_DRIVE_c=/x", "MORBEL_DRIVE_D=", nullptr};
  DriveRoots roots = platform::posix::driveRootsFrom(none);
  for (size_t i = 0; i < 26; ++i) EXPECT_EQ(roots[i], i == 2 ? "/" : "") << i;

  // The first of two entries for the same letter wins. Since a drive is named, the default C: is
  // not added and index 2 stays empty.
  const char* some[] = {"MORBEL_DRIVE_D=/first", "MORBEL_DRIVE_Z=/z", "MORBEL_DRIVE_D=/second",
                        nullptr};
  roots = platform::posix::driveRootsFrom(some);
  for (size_t i = 0; i < 26; ++i) EXPECT_EQ(roots[i], i == 3 ? "/first" : i == 25 ? "/z" : "") << i;
}

TEST_F(DosViewTree, NamesResolveByExactNameThenCaseThenAlias) {
  // Puts the current drive on D: and leaves C: at its root, so MSGTMP is found in /Mail while
  // C:MSGTMP is looked for one level higher and is missing.
  view({{'C', ""}, {'D', "/Mail"}}, "/Mail");
  using Kind = ResolvedName::Kind;
  // The two Draft names shorten to the same stem and are numbered in byte order, so 2026 gets ~1
  // and 2027 gets ~2, while ~3 names no entry.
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
    // A failed resolution promises nothing about the result, so kind and host in those rows are
    // mere fillers.
    if (c.code != 0) continue;
    EXPECT_EQ(resolved.kind, c.kind) << c.name;
    if (c.kind == Kind::hostEntry || c.kind == Kind::missingEntry) {
      EXPECT_EQ(resolved.hostPath, root + c.host) << c.name;
    }
  }

  // Relative names start at a current directory below the root. Its twin CASE, which an
  // exact look-up of "CASE" would find first, must not capture names in the current directory.
  make("Case/inner");
  // CASE also sorts before Case in byte order, so both the exact and the case-blind look-up would
  // prefer it.
  make("CASE/other");
  view({{'C', ""}}, "/Case");
  for (const char* name : {"INNER", "C:\\CASE\\INNER", ".\\INNER"}) {
    ResolvedName resolved;
    EXPECT_EQ(platform::posix::resolveDosName(name, resolved), 0) << name;
    // The path has to be compared as well: a missing last component also resolves with 0, so a
    // look-up that strayed into CASE would pass on the code alone.
    EXPECT_EQ(resolved.hostPath, root + "/Case/inner") << name;
  }
  // Here the current directory has an alias as its DOS name, and C:FILE starts from it because C:
  // is now the current drive.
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

// A path below /Mail is shown on D: although C: covers it too, and /link/msgtmp follows its link
// there. A permitted missing name is upper-cased without an alias, but its directory must exist.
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
    // A failed EXPECT does not end the test, so the null pointer is tested again before it could
    // be compared with a string.
    if (found && c.dos != nullptr) {
      EXPECT_EQ(dos, c.dos) << c.host;
    }
  }
  std::string dos;
  EXPECT_FALSE(platform::posix::dosPathOfHost("/usr", false, dos));
}

