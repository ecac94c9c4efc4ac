// The data directories of the Linux host: the XDG rules, and the DOS list they give under the
// DOS view.
#include "platform/linux/data_directories_linux.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/unit/dos_drive_fixture.h"

namespace {

using Strings = std::vector<std::string>;

Strings dataDirectoriesOf(const char* const* variables) {
  Strings all;
  platform::linux_host::DataDirectories directories(variables);
  platform::linux_host::DataDirectory directory;
  while (directories.next(directory)) all.emplace_back(directory.view());
  return all;
}

std::string dosDataDirectories(const char* const* variables) {
  platform::linux_host::DataList list;
  platform::linux_host::dosDataDirectories(variables, list);
  return list;
}

TEST(DataDirectories, XdgVariablesAndTheirDefaults) {
  const Strings system = {"/usr/local/share/morbel", "/usr/share/morbel"};
  // A base whose data directory would pass the longest host path names no directory: it is
  // left out, never cut to a shorter path.
  const std::string longest = "/" + std::string(platform::hostPathSize - 8, 'l');
  const std::string tooLong = longest + "x";
  const struct {
    Strings variables;
    Strings directories;
  } cases[] = {
      {{}, system},
      {{"HOME=/home/ann"}, {"/home/ann/.local/share/morbel", system[0], system[1]}},
      {{"HOME=/home/ann/", "XDG_DATA_HOME=/data/"}, {"/data/morbel", system[0], system[1]}},
      {{"HOME=/home/ann", "XDG_DATA_HOME="}, {"/home/ann/.local/share/morbel", system[0], system[1]}},
      {{"HOME=/home/ann", "XDG_DATA_HOME=data"}, {"/home/ann/.local/share/morbel", system[0], system[1]}},
      {{"HOME=", "XDG_DATA_HOMEX=/x"}, system},
      {{"HOME=ann"}, system},
      {{"XDG_DATA_DIRS=/opt/a::share:/opt/b/"}, {"/opt/a/morbel", "/opt/b/morbel"}},
      {{"XDG_DATA_DIRS="}, system},
      {{"XDG_DATA_DIRS=/first", "XDG_DATA_DIRS=/second"}, {"/first/morbel"}},
      {{"XDG_DATA_DIRS=" + tooLong + ":" + longest}, {longest + "/morbel"}},
      {{"XDG_DATA_HOME=" + tooLong, "XDG_DATA_DIRS=/b"}, {"/b/morbel"}},
      {{"HOME=" + longest, "XDG_DATA_DIRS=/b"}, {"/b/morbel"}},
  };
  for (const auto& c : cases) {
    std::vector<const char*> variables;
    for (const std::string& v : c.variables) variables.push_back(v.c_str());
    variables.push_back(nullptr);
    EXPECT_EQ(dataDirectoriesOf(variables.data()), c.directories) << ::testing::PrintToString(c.variables);
  }
}

using DataDirectoriesView = DosDriveTest;

TEST_F(DataDirectoriesView, InDosForm) {
  for (const char* d : {"home/.local/share/morbel", "Share/morbel", "file", "long"}) makeDirectory(d);
  writeFile("file/morbel", "a file, not a directory");
  const std::string deep = "long/" + std::string(40, 'd') + "/" + std::string(40, 'e');
  makeDirectory(deep + "/morbel");  // C:\LONG\DDDDDD~1\EEEEEE~1\MORBEL: room for 8.3 left
  const std::string deeper = deep + "/x/yyyyyyyy/zzzzzzzz/wwwwwwww/vvvvvvvv";
  makeDirectory(deeper + "/morbel");  // no room for MORBEL.TAG within 79 characters
  mapDrives("");
  const std::string home = "HOME=" + root + "/home";
  const std::string dirs = "XDG_DATA_DIRS=" + root + "/Share:" + root + "/missing:/usr/share:" + root +
                           "/file:" + root + "/" + deeper + ":" + root + "/" + deep;
  const char* variables[] = {home.c_str(), dirs.c_str(), nullptr};
  EXPECT_EQ(dosDataDirectories(variables),
            "C:\\HOME\\LOCAL~1\\SHARE\\MORBEL;C:\\SHARE\\MORBEL;C:\\LONG\\DDDDDD~1\\EEEEEE~1\\MORBEL");

  // As many whole entries as 255 characters hold.
  std::string many = "XDG_DATA_DIRS=";
  for (int i = 0; i < 20; ++i) {
    const std::string directory = "many/d" + std::to_string(100 + i);
    makeDirectory(directory + "/morbel");
    many += root + "/" + directory + ":";
  }
  const char* manyVariables[] = {many.c_str(), nullptr};
  const std::string list = dosDataDirectories(manyVariables);
  EXPECT_LE(list.size(), 255u);
  EXPECT_EQ(list.size(), 12 * 20u - 1);  // "C:\MANY\D1NN\MORBEL" and ";" for 12 of them
  EXPECT_EQ(list.substr(list.size() - 19), "C:\\MANY\\D111\\MORBEL");
}

// Whether the data directory can be made is judged before the question of an import, which
// makes it only afterwards: a name that is not there can be, a file in its way cannot.
TEST_F(DataDirectoriesView, WhetherTheDirectoriesCanBeMade) {
  makeDirectory("home/ann");
  writeFile("home/file", "a file, not a directory");
  const struct {
    std::string path;
    bool may;
  } cases[] = {
      {root + "/home/ann", true},
      {root + "/home/ann/.local/share/morbel", true},
      {root + "/home/missing/.local/share/morbel", true},
      {root + "/home/file", false},
      {root + "/home/file/morbel", false},
      {"home/ann", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::linux_host::mayMakeDirectories(c.path.c_str()), c.may) << c.path;
  }
  // Nothing is made by the judgement.
  struct stat info;
  EXPECT_NE(stat((root + "/home/ann/.local").c_str(), &info), 0);
}

}  // namespace
