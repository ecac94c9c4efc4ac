#include "support/paths.h"

#include "support/io_failure.h"
#include "tests/unit/dos_drive_fixture.h"

namespace morbel {
namespace {

using PathsTest = DosDriveTest;

TEST_F(PathsTest, ExpandAndNormalize) {
  makeDirectory("MAIL");
  makeDirectory("A/B");
  makeDirectory("D");
  mapDrives("A/B", {{'D', "D"}});
  struct Case {
    const char* path;
    const char* expanded;
  } cases[] = {
      {"msgtmp", "C:\\A\\B\\MSGTMP"},
      {"..\\x.txt", "C:\\A\\X.TXT"},
      {"C:\\..", "C:\\"},
      {"C:\\..\\..\\x", "C:\\X"},
      {"C:\\A\\.\\B", "C:\\A\\B"},
      {"C:\\A\\B\\.", "C:\\A\\B"},
      {"C:\\A\\B\\..", "C:\\A"},
      {"c:mail\\", "C:\\A\\B\\MAIL\\"},
      {"a/b", "C:\\A\\B\\A/B"},
      {"...", "C:\\A\\B\\..."},
      {"name.", "C:\\A\\B\\NAME."},
      {"d:x", "D:\\X"},
      {"Q:x", "Q:\\X"},  // a drive that does not exist counts from its root
      {"1:x", "1:\\X"},
      {"", "C:\\A\\B\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(s(expandPath(c.path)), c.expanded) << c.path;
}

TEST_F(PathsTest, NormalizeSplitsAndNamesDirectories) {
  makeDirectory("MAIL");
  mapDrives("MAIL");
  struct Case {
    const char* path;
    const char* directory;
    const char* nameExt;
  } cases[] = {
      {"msgtmp", "C:\\MAIL\\", "MSGTMP"},
      {"C:", "C:\\MAIL\\", "*.*"},
      {"C:\\MAIL", "C:\\MAIL\\", "*.*"},
      {"C:\\mail\\", "C:\\MAIL\\", "*.*"},
      {"", "C:\\MAIL\\", "*.*"},
      {"longfilename.text", "C:\\MAIL\\", "LONGFILE.TEX"},
      {"a.b.c", "C:\\MAIL\\", "A.B.C"},
      {".profile", "C:\\MAIL\\", ".PRO"},
      {"\\nowhere\\x.y", "C:\\NOWHERE\\", "X.Y"},
  };
  for (const Case& c : cases) {
    PathParts parts = normalizePath(c.path);
    EXPECT_EQ(s(parts.directory), c.directory) << c.path;
    EXPECT_EQ(s(parts.nameExt), c.nameExt) << c.path;
  }
}

TEST_F(PathsTest, SplitCutsEachPartOnItsOwn) {
  Str directory, name, extension;
  splitPath(str("C:\\" + std::string(80, 'D') + "\\verylongname.extension"), directory, name, extension);
  EXPECT_EQ(directory.length, 67);
  EXPECT_EQ(s(name), "verylong");
  EXPECT_EQ(s(extension), ".ext");
  splitPath("D:x", directory, name, extension);
  EXPECT_EQ(s(directory), "D:");
  EXPECT_EQ(s(name), "x");
}

TEST_F(PathsTest, ExistenceTests) {
  makeDirectory("MAIL");
  writeFile("MAIL/MSGTMP", "x");
  writeFile("MAIL/LOCKED", "x");
  makeReadOnly("MAIL/LOCKED");
  mapDrives("MAIL");
  constexpr platform::Access rw = platform::Access::readWrite;
  EXPECT_TRUE(fileExists("MSGTMP", rw));
  EXPECT_TRUE(fileExists("C:\\MAIL\\MSGTMP", rw));
  EXPECT_FALSE(fileExists("LOCKED", rw));  // read-only, even for root
  EXPECT_FALSE(fileExists("C:\\MAIL", rw));
  EXPECT_FALSE(fileExists("", rw));
  EXPECT_FALSE(fileExists("MISSING", rw));
  EXPECT_FALSE(fileExists("C:\\NOWHERE\\X", rw));
  EXPECT_FALSE(fileExists("*.*", rw));
  EXPECT_TRUE(fileExists("C:\\MAIL\\NUL", rw));
  EXPECT_TRUE(fileExists("nul.txt", rw));
  EXPECT_TRUE(directoryExists("C:\\MAIL"));
  EXPECT_TRUE(directoryExists("C:\\MAIL\\"));
  EXPECT_TRUE(directoryExists("C:\\"));
  EXPECT_FALSE(directoryExists("C:\\NOWHERE\\"));
  EXPECT_FALSE(directoryExists("Q:\\"));
  EXPECT_EQ(ioError(), 0);
}

TEST_F(PathsTest, TagFileName) {
  EXPECT_TRUE(hasTagFileName("C:\\MORBEL.TAG\\NOTES"));
  EXPECT_TRUE(hasTagFileName("C:\\X\\MORBEL.TAG"));
  EXPECT_TRUE(hasTagFileName("C:\\TAGS\\XMORBEL.TAGS"));
  EXPECT_FALSE(hasTagFileName("C:\\X\\MORBEL.TAB"));
  EXPECT_FALSE(hasTagFileName("C:\\X\\morbel.tag"));
}

TEST_F(PathsTest, SearchAlongDirectoryList) {
  makeDirectory("CUR");
  makeDirectory("DOS");
  makeDirectory("UTIL");
  makeDirectory("D/HERE");
  mapDrives("CUR", {{'D', "D"}});
  struct Case {
    std::vector<std::string> tagFiles;  // where MORBEL.TAG exists
    const char* list;
    const char* found;
  } cases[] = {
      {{"CUR", "DOS"}, "C:\\DOS", "MORBEL.TAG"},
      {{"DOS"}, "C:\\DOS;;D:\\UTIL\\", "C:\\DOS\\MORBEL.TAG"},
      {{""}, "C:\\DOS;;D:\\UTIL\\", "\\MORBEL.TAG"},
      {{"UTIL"}, "C:\\DOS;C:\\UTIL", "C:\\UTIL\\MORBEL.TAG"},
      {{"UTIL"}, "C:\\DOS;C:\\UTIL\\", "C:\\UTIL\\MORBEL.TAG"},
      {{"D"}, "C:\\DOS;D:", "D:MORBEL.TAG"},
      {{""}, ";", "\\MORBEL.TAG"},  // the empty entry before ";" is the current drive's root
      {{"DOS"}, "C:\\DOS;", "C:\\DOS\\MORBEL.TAG"},
      {{}, "C:\\DOS;", ""},
      {{"DOS"}, "", ""},
  };
  for (const Case& c : cases) {
    for (const char* d : {"CUR", "DOS", "UTIL", "D", ""}) std::filesystem::remove(root + "/" + d + "/MORBEL.TAG");
    std::filesystem::remove(root + "/D/MORBEL.TAG");
    for (const std::string& d : c.tagFiles) {
      if (d == "D") {
        writeFile("D/MORBEL.TAG", "");
      } else {
        writeFile(d.empty() ? "MORBEL.TAG" : d + "/MORBEL.TAG", "");
      }
    }
    const std::string path = std::string("PATH=") + c.list;
    const char* variables[] = {path.c_str(), nullptr};
    platform::linux_host::buildEnvironmentBlock(variables);
    EXPECT_EQ(s(locateTagFile()), c.found) << c.list;
  }
}

TEST_F(PathsTest, SearchSkipsDirectoriesAndOverlongEntries) {
  makeDirectory("CUR/MORBEL.TAG");
  makeDirectory("DOS");
  writeFile("DOS/MORBEL.TAG", "");
  mapDrives("CUR");
  for (const std::string& list : {std::string("C:\\DOS"),
                                  std::string(245, 'X') + ";C:\\DOS"}) {  // 245 + "\\MORBEL.TAG" passes 255
    const std::string path = "PATH=" + list;
    const char* variables[] = {path.c_str(), nullptr};
    platform::linux_host::buildEnvironmentBlock(variables);
    EXPECT_EQ(s(locateTagFile()), "C:\\DOS\\MORBEL.TAG") << list.size();
  }
}

TEST_F(PathsTest, EnvironmentValue) {
  mapDrives("");
  const char* variables[] = {"Path=lower", "PATHX=no", "PATH=C:\\DOS;D:", "PATH=second", nullptr};
  platform::linux_host::buildEnvironmentBlock(variables);
  EXPECT_EQ(s(environmentValue("path")), "C:\\DOS;D:");
  EXPECT_EQ(s(environmentValue("PATHX")), "no");
  EXPECT_EQ(s(environmentValue("missing")), "");
  const char* none[] = {nullptr};
  platform::linux_host::buildEnvironmentBlock(none);
  EXPECT_EQ(s(environmentValue("path")), "");
}

TEST_F(PathsTest, SameFileThroughLinksAndDrives) {
  makeDirectory("T");
  writeFile("T/MORBEL.TAG", "x");
  writeFile("T/OTHER", "x");
  std::filesystem::create_hard_link(root + "/T/MORBEL.TAG", root + "/T/HARD");
  std::filesystem::create_symlink(root + "/T/MORBEL.TAG", root + "/T/SOFT");
  mapDrives("T", {{'E', "T"}});
  EXPECT_TRUE(sameFile("C:\\T\\HARD", "C:\\T\\MORBEL.TAG"));
  EXPECT_TRUE(sameFile("C:\\T\\SOFT", "C:\\T\\MORBEL.TAG"));
  EXPECT_TRUE(sameFile("E:\\MORBEL.TAG", "C:\\T\\MORBEL.TAG"));
  EXPECT_FALSE(sameFile("C:\\T\\OTHER", "C:\\T\\MORBEL.TAG"));
  EXPECT_FALSE(sameFile("C:\\T\\MISSING", "C:\\T\\MORBEL.TAG"));
}

}  // namespace
}  // namespace morbel
