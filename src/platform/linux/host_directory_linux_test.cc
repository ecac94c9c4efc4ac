// The DOS view: drives and the current directory, the resolution of DOS names onto host paths,
// and host paths shown as DOS paths. Runs on a fresh directory tree.
#include "platform/linux/host_directory_linux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/file_services.h"
#include "tests/unit/dos_drive_fixture.h"

namespace fs = std::filesystem;
using platform::common::DriveRoots;
using platform::common::ResolvedName;

namespace {

std::string currentDirectory(uint8_t drive, uint16_t& code) {
  char directory[65];
  code = platform::currentDirectory(drive, directory);
  return directory;
}

// The view's DOS path of a host path, as the Linux program's view gives it.
bool dosPathOfHost(const std::string& host, std::string& dos) {
  platform::common::DosPathText text;
  const bool found = platform::common::dosPathOfHost(platform::linux_host::dosView(), host, text);
  dos = text.view();
  return found;
}
bool dosPathOfHostFile(const std::string& host, std::string& dos) {
  platform::common::DosPathText text;
  const bool found = platform::common::dosPathOfHostFile(platform::linux_host::dosView(), host, text);
  dos = text.view();
  return found;
}

}  // namespace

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
      // Symbolic links on either side are resolved first, as are "." and ".." and trailing
      // slashes.
      {{{'C', ""}, {'E', "/link"}}, "/Mail", 4, ""},
      {{{'C', ""}}, "/link", 2, "MAIL"},
      {{{'C', ""}, {'E', "/link/"}}, "/Mail", 4, ""},
      {{{'C', ""}, {'E', "/Mail/"}}, "/Mail", 4, ""},
      {{{'C', ""}, {'E', "/Long Directory/../Mail"}}, "/Mail", 4, ""},
      {{{'C', "/./Mail"}}, "/Mail", 2, ""},
  };
  // Each case twice: as a test hands the working directory over, and as the start of the
  // process does, canonical from the host (which the view then takes as it is).
  for (const bool fromHost : {false, true}) {
    SCOPED_TRACE(fromHost ? "canonical from the host" : "to resolve");
    for (const auto& c : cases) {
      if (fromHost) {
        platform::common::DriveRoots roots;
        for (const auto& [letter, directory] : c.drives)
          roots.set(static_cast<size_t>(letter - 'A'), root + directory);
        platform::common::ViewProblem problem;
        ASSERT_TRUE(platform::linux_host::setUpDosView(roots, fs::canonical(root + c.cwd).string().c_str(),
                                                  problem,
                                                  platform::linux_host::WorkingDirectory::canonical))
            << problem.c_str();
      } else {
        view(c.drives, c.cwd);
      }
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
}

TEST_F(DosViewTree, WorkingDirectoryOnNoDriveOrTooDeepGetsADriveOfItsOwn) {
  std::string deep;  // 71 characters in DOS form below root
  std::string deepDos;
  for (int i = 0; i < 8; ++i) {
    deep += "/abcdefgh";
    if (i > 1) deepDos += "\\";
    if (i > 0) deepDos += "ABCDEFGH";
  }
  make(deep.substr(1, 62) + "/up");
  make(deep.substr(1) + "/here");
  const struct {
    std::vector<std::pair<char, std::string>> drives;  // directories below root
    std::string cwd;
    uint8_t drive;         // the current drive, 0 for A
    std::string own;       // the own drive's directory below root; "-": the host root
    std::string relative;  // a relative name and the file it reaches, below root
    std::string reaches;
  } cases[] = {
      // No drive holds it: the drive of its own starts at the host root, as the DOS form fits.
      {{{'D', "/Mail"}}, "/Long Directory", 25, "-", "FILE", "/Long Directory/file"},
      // Too deep on C:: the drive starts one directory down, and ".." reaches up to it.
      {{{'C', ""}}, deep, 25, "/abcdefgh", "..\\UP", deep.substr(0, 63) + "/up"},
      {{{'C', ""}}, deep, 25, "/abcdefgh", "HERE", deep + "/here"},
      // Z: is taken: the last free letter.
      {{{'C', ""}, {'Z', "/Mail"}}, deep, 24, "/abcdefgh", "HERE", deep + "/here"},
  };
  for (const auto& c : cases) {
    view(c.drives, c.cwd);
    EXPECT_EQ(platform::currentDrive(), c.drive) << c.cwd;
    uint16_t code = 0;
    const std::string directory = currentDirectory(0, code);
    EXPECT_EQ(code, 0);
    if (c.own == "-") {
      EXPECT_TRUE(directory.size() > 9 && directory.substr(directory.size() - 9) == "\\LONGDI~1")
          << directory;
    } else {
      EXPECT_EQ(directory, deepDos) << c.cwd;
    }
    for (const auto& drive : c.drives) {
      EXPECT_TRUE(platform::common::driveExists(platform::linux_host::dosView(), static_cast<uint8_t>(drive.first - 'A')));
    }
    ResolvedName resolved;
    EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), c.relative.c_str(), resolved), 0) << c.relative;
    EXPECT_EQ(resolved.hostPath, root + c.reaches) << c.relative;
    std::string rootDos;
    ASSERT_TRUE(dosPathOfHost(c.own == "-" ? "/" : root + c.own, rootDos));
    EXPECT_EQ(rootDos, std::string(1, static_cast<char>('A' + c.drive)) + ":\\") << c.cwd;
  }

  // Every letter set, and none holds the working directory: nothing is left to give it.
  DriveRoots roots;
  for (size_t i = 0; i < 26; ++i) roots.set(i, root + "/Mail");
  platform::common::ViewProblem problem;
  EXPECT_FALSE(platform::linux_host::setUpDosView(roots, (root + "/Long Directory").c_str(), problem));
  EXPECT_NE(problem.view().find("has no drive"), std::string::npos) << problem.c_str();
}

TEST(DosViewDrives, DrivesComeFromTheirVariablesAndCIsTheRootUnlessSet) {
  const struct {
    std::vector<const char*> variables;
    std::vector<std::pair<size_t, std::string>> drives;  // every other letter has none
  } cases[] = {
      {{"HOME=/root", "MORBEL_DRIVE_c=/x", "MORBEL_DRIVE_D="}, {{2, "/"}}},
      {{"MORBEL_DRIVE_D=/first", "MORBEL_DRIVE_Z=/z", "MORBEL_DRIVE_D=/second"},
       {{2, "/"}, {3, "/first"}, {25, "/z"}}},
      {{"MORBEL_DRIVE_M=/home/ann/mail"}, {{2, "/"}, {12, "/home/ann/mail"}}},
      {{"MORBEL_DRIVE_C=/home/ann", "MORBEL_DRIVE_M=/home/ann/mail"},
       {{2, "/home/ann"}, {12, "/home/ann/mail"}}},
      {{"MORBEL_DRIVE_C=", "MORBEL_DRIVE_C=/later"}, {{2, "/"}}},
  };
  for (const auto& c : cases) {
    std::vector<const char*> variables = c.variables;
    variables.push_back(nullptr);
    const DriveRoots roots = platform::common::driveRootsFrom(variables.data());
    DriveRoots expected;
    for (const auto& [index, directory] : c.drives) expected.set(index, directory);
    EXPECT_EQ(roots, expected) << c.variables[0];
  }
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
      {"C:\\MAIL\\NOTES", 0, Kind::hostEntry, "/Mail/NoTes"},    // first in byte order
      {"C:\\MAIL\\nOTES", 0, Kind::hostEntry, "/Mail/nOTES"},    // exact before case
      {"C:\\MAIL\\NOTES~1", 0, Kind::hostEntry, "/Mail/Notes"},  // the other case variants
      {"C:\\MAIL\\notes~2", 0, Kind::hostEntry, "/Mail/nOTES"},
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
    EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), c.name, resolved), c.code) << c.name;
    if (c.code != 0) continue;
    EXPECT_EQ(resolved.kind, c.kind) << c.name;
    if (c.kind == Kind::hostEntry || c.kind == Kind::missingEntry) {
      EXPECT_EQ(resolved.hostPath, root + c.host) << c.name;
    }
  }

  // Relative names start at a current directory below the root. Its twin CASE, which comes
  // first in byte order and so is C:\CASE, must not capture names in the current directory,
  // which is C:\CASE~1.
  make("Case/inner");
  make("CASE/other");
  view({{'C', ""}}, "/Case");
  const struct {
    const char* name;
    const char* host;
  } twins[] = {
      {"INNER", "/Case/inner"},
      {".\\INNER", "/Case/inner"},
      {"C:\\CASE~1\\INNER", "/Case/inner"},
      {"C:\\CASE\\OTHER", "/CASE/other"},
      {"..\\CASE\\INNER", "/CASE/INNER"},
  };
  uint16_t code = 0;
  EXPECT_EQ(currentDirectory(0, code), "CASE~1");
  for (const auto& c : twins) {
    ResolvedName resolved;
    EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), c.name, resolved), 0) << c.name;
    EXPECT_EQ(resolved.hostPath, root + c.host) << c.name;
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
    EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), c.name, resolved), 0) << c.name;
    EXPECT_EQ(resolved.hostPath, root + c.host) << c.name;
  }
}

TEST_F(DosViewTree, HostPathsShowAsDosPaths) {
  view({{'C', ""}, {'D', "/Mail"}}, "");
  const struct {
    std::string host;  // below root
    const char* dos;   // nullptr: no DOS path
  } cases[] = {
      {"/Mail/Draft-2026.txt", "D:\\DRAFT-~1.TXT"},
      {"/Mail/Notes", "D:\\NOTES~1"},
      {"/Long Directory/file", "C:\\LONGDI~1\\FILE"},
      {"/link/msgtmp", "D:\\MSGTMP"},
      {"", "C:\\"},
      {"/Long Directory/new file", nullptr},
  };
  for (const auto& c : cases) {
    std::string dos;
    const bool found = dosPathOfHost(root + c.host, dos);
    EXPECT_EQ(found, c.dos != nullptr) << c.host;
    if (found && c.dos != nullptr) {
      EXPECT_EQ(dos, c.dos) << c.host;
    }
  }
  std::string dos;
  EXPECT_FALSE(dosPathOfHost("/usr", dos));
}

// A host file that the user names gets a DOS path that reaches that very entry, or creates it
// under the name as given, also beside case variants and in a directory too deep for DOS.
TEST_F(DosViewTree, HostFilesGetDosPathsThatReachThem) {
  make("mail/draft.eml");
  make("Mail/draft.eml");
  make("Mail/Draft.txt");
  make("Mail/draft.txt");
  std::string deep;  // 80 characters in DOS form: the drive of its own starts two down
  std::string deepDos = "Z:\\";
  for (int i = 0; i < 9; ++i) {
    deep += "/abcdefgh";
    if (i > 1) deepDos += "ABCDEFGH\\";
  }
  make(deep.substr(1) + "/deep file.txt");
  view({{'C', ""}}, "");
  const struct {
    std::string host;  // below root
    std::string dos;
    bool exists;  // else the DOS path creates it
  } cases[] = {
      {"/mail/draft.eml", "C:\\MAIL~1\\DRAFT.EML", true},
      {"/Mail/draft.eml", "C:\\MAIL\\DRAFT.EML", true},
      {"/Mail/Draft.txt", "C:\\MAIL\\DRAFT.TXT", true},
      {"/Mail/draft.txt", "C:\\MAIL\\DRAFT~1.TXT", true},
      {"/Mail/NoTes", "C:\\MAIL\\NOTES", true},
      {"/Mail/nOTES", "C:\\MAIL\\NOTES~2", true},
      {"/Mail/out.txt", "C:\\MAIL\\OUT.TXT", false},
      {"/Mail/all my tags.txt", "C:\\MAIL\\ALLMYT~1.TXT", false},
      // Mail was listed for draft.eml above: a new name there takes the first free alias, and
      // the entries keep theirs.
      {"/Mail/Draft-2025.txt", "C:\\MAIL\\DRAFT-~3.TXT", false},
      {"/Mail/Draft-2026.txt", "C:\\MAIL\\DRAFT-~1.TXT", true},
      {"/Long Directory/./../mail/notes.text", "C:\\MAIL~1\\NOTES~1.TEX", false},
      {deep + "/deep file.txt", deepDos + "DEEPFI~1.TXT", true},
      {deep + "/new.txt", deepDos + "NEW.TXT", false},
  };
  for (const auto& c : cases) {
    std::string dos;
    ASSERT_TRUE(dosPathOfHostFile(root + c.host, dos)) << c.host;
    EXPECT_EQ(dos, c.dos) << c.host;
    ResolvedName resolved;
    EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), dos.c_str(), resolved), 0) << c.host;
    EXPECT_EQ(resolved.kind,
              c.exists ? ResolvedName::Kind::hostEntry : ResolvedName::Kind::missingEntry)
        << c.host;
    EXPECT_EQ(fs::path(std::string(resolved.hostPath.view())), fs::weakly_canonical(root + c.host)) << c.host;
  }
  // Created through its DOS path, a new file has the name as given.
  platform::FileHandle handle = 0;
  ASSERT_EQ(platform::createFile("C:\\MAIL\\DRAFT-~3.TXT", handle), 0);
  platform::closeFile(handle);
  EXPECT_TRUE(fs::exists(root + "/Mail/Draft-2025.txt"));
  EXPECT_EQ(readFile("Mail/Draft-2026.txt"), "Mail/Draft-2026.txt");

  // In a directory not listed yet, a new name takes the alias it will keep in later runs, ahead
  // of an existing rival that it sorts before; the alias reaches the new file for the rest of
  // the run.
  fs::remove(root + "/Mail/Draft-2025.txt");
  view({{'C', ""}}, "");
  std::string dos;
  ASSERT_TRUE(dosPathOfHostFile(root + "/Mail/Draft-2025.txt", dos));
  EXPECT_EQ(dos, "C:\\MAIL\\DRAFT-~1.TXT");
  ASSERT_EQ(platform::createFile("C:\\MAIL\\DRAFT-~1.TXT", handle), 0);
  platform::closeFile(handle);
  EXPECT_TRUE(fs::exists(root + "/Mail/Draft-2025.txt"));
  EXPECT_EQ(readFile("Mail/Draft-2026.txt"), "Mail/Draft-2026.txt");

  // Below a directory that does not exist: a DOS path that reaches nothing either, neither a
  // case variant of the missing directory nor what lies beyond a ".." after it.
  const struct {
    std::string host;  // below root
    std::string dos;
  } missing[] = {
      {"/Nope/new.txt", "C:\\NOPE\\NEW.TXT"},
      {"/MAIL/draft.eml", "C:\\MAIL\\DRAFT.EML"},
      {"/Mail/msgtmp/x", "C:\\MAIL\\MSGTMP\\X"},
      {"/Nope/../Mail/Draft-2026.txt", "C:\\NOPE\\MAIL\\DRAFT-~1.TXT"},
  };
  for (const auto& c : missing) {
    view({{'C', ""}}, "");
    std::string dos;
    ASSERT_TRUE(dosPathOfHostFile(root + c.host, dos)) << c.host;
    EXPECT_EQ(dos, c.dos) << c.host;
    ResolvedName resolved;
    EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), dos.c_str(), resolved), 3) << c.host;
  }
}

// Aliases are numbered among the entries of a directory, and other programs add entries at any
// time (a mail client's temporary directories in /tmp). A DOS name that the run has used keeps
// reaching the entry it reached first: an entry added beside it that would now take its alias
// does not capture it, and the new entry gets an alias of its own when the run names it.
TEST_F(DosViewTree, ADosNameKeepsItsEntryWhenSiblingsAppear) {
  view({{'C', ""}}, "");
  std::string dos;
  ASSERT_TRUE(dosPathOfHostFile(root + "/Long Directory/file", dos));
  EXPECT_EQ(dos, "C:\\LONGDI~1\\FILE");
  ASSERT_TRUE(dosPathOfHost(root + "/Mail/Draft-2027.txt", dos));
  EXPECT_EQ(dos, "C:\\MAIL\\DRAFT-~2.TXT");
  // Listed afresh, "Long Dir" would be LONGDI~1 and "Draft-2000.txt" DRAFT-~1.TXT.
  make("Long Dir/file");
  make("Mail/Draft-2000.txt");
  const struct {
    const char* name;
    const char* host;  // below root
  } cases[] = {
      {"C:\\LONGDI~1\\FILE", "/Long Directory/file"},
      {"C:\\LONGDI~1", "/Long Directory"},
      {"C:\\MAIL\\DRAFT-~1.TXT", "/Mail/Draft-2026.txt"},
      {"C:\\MAIL\\DRAFT-~2.TXT", "/Mail/Draft-2027.txt"},
  };
  for (const auto& c : cases) {
    ResolvedName resolved;
    EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), c.name, resolved), 0) << c.name;
    EXPECT_EQ(resolved.kind, ResolvedName::Kind::hostEntry) << c.name;
    EXPECT_EQ(resolved.hostPath, root + c.host) << c.name;
  }
  ASSERT_TRUE(dosPathOfHostFile(root + "/Long Dir/file", dos));
  EXPECT_EQ(dos, "C:\\LONGDI~2\\FILE");
  ASSERT_TRUE(dosPathOfHost(root + "/Mail/Draft-2000.txt", dos));
  EXPECT_EQ(dos, "C:\\MAIL\\DRAFT-~3.TXT");
  ResolvedName resolved;
  EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), "C:\\LONGDI~2\\FILE", resolved), 0);
  EXPECT_EQ(resolved.hostPath, root + "/Long Dir/file");
  EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), "C:\\LONGDI~1\\FILE", resolved), 0);
  EXPECT_EQ(resolved.hostPath, root + "/Long Directory/file");

  // A new view, as a new run: the listing is taken afresh.
  view({{'C', ""}}, "");
  EXPECT_EQ(platform::common::resolveDosName(platform::linux_host::dosView(), "C:\\LONGDI~1\\FILE", resolved), 0);
  EXPECT_EQ(resolved.hostPath, root + "/Long Dir/file");
}

// Each entry is looked up once per run, and the file services then take it as found. When the
// host says that it is gone, the name is resolved afresh, so the code tells what is missing
// now: the file (2), or a directory on the way (3); a create makes the file anew.
TEST_F(DosViewTree, AnEntryGoneSinceItsLookUpIsResolvedAfresh) {
  make("Mail/Sub/note.txt");
  view({{'C', ""}}, "");
  uint8_t attributes = 0;
  ASSERT_EQ(platform::fileAttributes("C:\\MAIL\\SUB\\NOTE.TXT", attributes), 0);
  ASSERT_EQ(platform::fileAttributes("C:\\MAIL\\MSGTMP", attributes), 0);
  EXPECT_TRUE(platform::sameFile("C:\\MAIL\\MSGTMP", "C:\\LINK\\MSGTMP"));
  EXPECT_FALSE(platform::sameFile("C:\\MAIL\\MSGTMP", "C:\\MAIL\\SUB\\NOTE.TXT"));

  fs::remove(root + "/Mail/msgtmp");
  platform::FileHandle handle = 0;
  EXPECT_EQ(platform::openFile("C:\\MAIL\\MSGTMP", platform::Access::readWrite, handle), 2);
  EXPECT_EQ(platform::fileAttributes("C:\\MAIL\\MSGTMP", attributes), 2);
  EXPECT_FALSE(platform::sameFile("C:\\MAIL\\MSGTMP", "C:\\MAIL\\MSGTMP"));
  // MSGTMP stands for msgtmp for the whole run: the file is made anew under that name.
  ASSERT_EQ(platform::createFile("C:\\MAIL\\MSGTMP", handle), 0);
  platform::closeFile(handle);
  EXPECT_TRUE(fs::exists(root + "/Mail/msgtmp"));
  EXPECT_FALSE(fs::exists(root + "/Mail/MSGTMP"));

  fs::rename(root + "/Mail/Sub", root + "/Mail/Gone");
  EXPECT_EQ(platform::openFile("C:\\MAIL\\SUB\\NOTE.TXT", platform::Access::readOnly, handle), 3);
  EXPECT_EQ(platform::createFile("C:\\MAIL\\SUB\\NOTE.TXT", handle), 3);
  EXPECT_EQ(platform::fileAttributes("C:\\MAIL\\SUB\\NOTE.TXT", attributes), 3);
  EXPECT_FALSE(fs::exists(root + "/Mail/Sub"));
}
