// Paths and existence tests, on the in-memory host: the DOS machine the core sees.
#include "support/paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_host.h"
#include "support/io_failure.h"

namespace morbel {
namespace {

namespace fake = platform::fake;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { fake::reset(); }

  // Paths below the root of C:, with backslashes.
  static void makeDirectory(const std::string& path) { fake::makeDirectory("C:\\" + path); }
  static void writeFile(const std::string& path, const std::string& bytes) {
    fake::writeFile("C:\\" + path, bytes);
  }
  static void workIn(const std::string& path) { fake::setCurrentDirectory("C:\\" + path); }
  // The list given replaces the whole environment, so PATH is the one variable left afterwards.
  static void setPath(const std::string& list) { fake::setEnvironment({"PATH=" + list}); }

  // Str keeps no closing zero, so the length has to go along with the characters.
  static std::string s(const Str& v) {
    return std::string(reinterpret_cast<const char*>(v.chars), v.length);
  }
  static Str str(const std::string& v) { return Str::fromBytes(v.data(), v.size()); }
};

// Relative inputs count from C:\A\B: "..\x.txt" drops B and gives C:\A\X.TXT. "c:mail\" names a
// drive but no root, so it too counts from there, although C:\MAIL exists. A forward slash is an
// ordinary character and separates nothing.
TEST_F(PathsTest, ExpandAndNormalize) {
  makeDirectory("MAIL");
  makeDirectory("A\\B");
  fake::addDrive('D');
  workIn("A\\B");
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

// C:\MAIL exists, so it is taken as a directory even without a closing backslash and gets "*.*";
// \nowhere\x.y is split by its text alone. The cuts count from the first dot: "a.b.c" is the name
// A and the extension ".B.C", and ".profile" has an empty name and keeps ".PRO".
TEST_F(PathsTest, NormalizeSplitsAndNamesDirectories) {
  makeDirectory("MAIL");
  workIn("MAIL");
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
  // The directory is 3 + 80 + 1 = 84 characters and is cut to 67, which loses its closing
  // backslash. Name and extension are still taken from behind the last backslash of the uncut
  // path, and their case is left alone.
  splitPath(str("C:\\" + std::string(80, 'D') + "\\verylongname.extension"), directory, name, extension);
  EXPECT_EQ(directory.length, 67);
  EXPECT_EQ(s(name), "verylong");
  EXPECT_EQ(s(extension), ".ext");
  // Without a backslash the colon ends the directory.
  splitPath("D:x", directory, name, extension);
  EXPECT_EQ(s(directory), "D:");
  EXPECT_EQ(s(name), "x");
}

TEST_F(PathsTest, ExistenceTests) {
  // MAIL is never made explicitly: the host creates it along with its first file, and the
  // directory tests below count on that.
  writeFile("MAIL\\MSGTMP", "x");
  writeFile("MAIL\\LOCKED", "x");
  fake::setReadOnly("C:\\MAIL\\LOCKED");
  workIn("MAIL");
  constexpr platform::Access rw = platform::Access::readWrite;
  EXPECT_TRUE(fileExists("MSGTMP", rw));
  EXPECT_TRUE(fileExists("C:\\MAIL\\MSGTMP", rw));
  EXPECT_FALSE(fileExists("LOCKED", rw));  // read-only
  EXPECT_FALSE(fileExists("C:\\MAIL", rw));
  EXPECT_FALSE(fileExists("", rw));
  EXPECT_FALSE(fileExists("MISSING", rw));
  EXPECT_FALSE(fileExists("C:\\NOWHERE\\X", rw));
  EXPECT_FALSE(fileExists("*.*", rw));
  // The device is found in an existing directory and under any extension; directoryExists rests on
  // the first of these.
  EXPECT_TRUE(fileExists("C:\\MAIL\\NUL", rw));
  EXPECT_TRUE(fileExists("nul.txt", rw));
  EXPECT_TRUE(directoryExists("C:\\MAIL"));
  EXPECT_TRUE(directoryExists("C:\\MAIL\\"));
  EXPECT_TRUE(directoryExists("C:\\"));
  EXPECT_FALSE(directoryExists("C:\\NOWHERE\\"));
  EXPECT_FALSE(directoryExists("Q:\\"));
  // A negative answer must leave no failure pending, since a pending code would turn the caller's
  // next record file operations into nothing.
  EXPECT_EQ(ioError(), 0);
}

// The match is on any part of the path, directories included, and on exact case. A caller
// therefore has to pass the upper-case form that fullPath gives, or a lower-case name slips by.
TEST_F(PathsTest, TagFileName) {
  EXPECT_TRUE(hasTagFileName("C:\\MORBEL.TAG\\NOTES"));
  EXPECT_TRUE(hasTagFileName("C:\\X\\MORBEL.TAG"));
  EXPECT_TRUE(hasTagFileName("C:\\TAGS\\XMORBEL.TAGS"));
  EXPECT_FALSE(hasTagFileName("C:\\X\\MORBEL.TAB"));
  EXPECT_FALSE(hasTagFileName("C:\\X\\morbel.tag"));
}

// CUR is the current directory and comes before the list, so a hit there gives the bare name. A
// backslash is put in only where the entry ends in neither a backslash nor a colon: "D:" gives
// D:MORBEL.TAG.
TEST_F(PathsTest, SearchAlongDirectoryList) {
  struct Case {
    std::vector<std::string> tagFiles;  // the directories that hold MORBEL.TAG; "" is the root
    const char* list;
    const char* found;
  } cases[] = {
      {{"CUR", "DOS"}, "C:\\DOS", "MORBEL.TAG"},
      {{"DOS"}, "C:\\DOS;;D:\\UTIL\\", "C:\\DOS\\MORBEL.TAG"},
      {{""}, "C:\\DOS;;D:\\UTIL\\", "\\MORBEL.TAG"},
      {{"UTIL"}, "C:\\DOS;C:\\UTIL", "C:\\UTIL\\MORBEL.TAG"},
      {{"UTIL"}, "C:\\DOS;C:\\UTIL\\", "C:\\UTIL\\MORBEL.TAG"},
      {{"D:"}, "C:\\DOS;D:", "D:MORBEL.TAG"},
      {{""}, ";", "\\MORBEL.TAG"},  // the empty entry before ";" is the current drive's root
      {{"DOS"}, "C:\\DOS;", "C:\\DOS\\MORBEL.TAG"},
      {{}, "C:\\DOS;", ""},
      {{"DOS"}, "", ""},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole table, so each row resets the host itself; otherwise the tag
    // files of earlier rows would still be found.
    fake::reset();
    fake::addDrive('D');
    for (const char* d : {"CUR", "DOS", "UTIL"}) makeDirectory(d);
    fake::makeDirectory("D:\\HERE");
    workIn("CUR");
    for (const std::string& d : c.tagFiles) {
      // "" becomes C:\MORBEL.TAG and "DOS" becomes C:\DOS\MORBEL.TAG; "D:" is the one entry on the
      // other drive.
      fake::writeFile(d == "D:" ? "D:\\MORBEL.TAG" : "C:\\" + (d.empty() ? "" : d + "\\") + "MORBEL.TAG", "");
    }
    setPath(c.list);
    EXPECT_EQ(s(locateTagFile()), c.found) << c.list;
  }
}

// The directory named MORBEL.TAG in CUR must not end the search. The second list is 252 characters
// long and fits in a Str, so it is only the joined name, at 256, that is too long.
TEST_F(PathsTest, SearchSkipsDirectoriesAndOverlongEntries) {
  makeDirectory("CUR\\MORBEL.TAG");
  writeFile("DOS\\MORBEL.TAG", "");
  workIn("CUR");
  for (const std::string& list : {std::string("C:\\DOS"),
                                  std::string(245, 'X') + ";C:\\DOS"}) {  // 245 + "\\MORBEL.TAG" passes 255
    setPath(list);
    EXPECT_EQ(s(locateTagFile()), "C:\\DOS\\MORBEL.TAG") << list.size();
  }
}

// The name asked for is upper-cased but the environment's names are not, so "Path" does not match.
// PATHX shows that the whole name counts, and of two equal names the first wins.
TEST_F(PathsTest, EnvironmentValue) {
  fake::setEnvironment({"Path=lower", "PATHX=no", "PATH=C:\\DOS;D:", "PATH=second"});
  EXPECT_EQ(s(environmentValue("path")), "C:\\DOS;D:");
  EXPECT_EQ(s(environmentValue("PATHX")), "no");
  EXPECT_EQ(s(environmentValue("missing")), "");
  fake::setEnvironment({});
  EXPECT_EQ(s(environmentValue("path")), "");
}

}  // namespace
}  // namespace morbel
