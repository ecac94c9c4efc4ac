// The environment block and PATH in DOS form under the DOS view, on a fresh directory tree.
#include "platform/linux/environment_linux.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/buffer_sizes.h"
#include "platform/environment.h"
#include "tests/unit/dos_drive_fixture.h"

namespace {

// The static list is reused by each call; dosPathList clears it first, so nothing of the previous
// case remains.
std::string dosPathList(const std::string& value) {
  static platform::linux_host::DosPathList list;
  platform::linux_host::dosPathList(value, list);
  return std::string(list.view());
}

}  // namespace

TEST_F(DosViewTree, PathIsTranslatedWhenItIsAHostList) {
  view({{'C', ""}, {'D', "/Mail"}}, "/Mail");
  // Each "/." leaves the directory the same, so only the length, now past hostPathSize, can rule
  // the entry out.
  std::string dots;
  while (dots.size() <= platform::hostPathSize) dots += "/.";
  const struct {
    std::string value;
    std::string dos;
  } cases[] = {
      {root + "/Mail:" + root + "/missing:/usr:" + root + "/Mail/msgtmp::../Long Directory/",
       "D:\\;C:\\LONGDI~1"},
      {"/usr:/bin", ""},
      // Past the longest host path an entry is left out, though what fits names a directory.
      {root + "/Mail" + dots, ""},
      {"C:\\DOS;;D:\\UTIL\\", "C:\\DOS;;D:\\UTIL\\"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(dosPathList(c.value), c.dos) << c.value;
}

TEST_F(DosViewTree, EnvironmentBlockKeepsVariablesInOrderAndLeavesOutWhatDoesNotFit) {
  view({{'C', ""}}, "");
  // 40005 characters pass the block's 32768 bytes, yet the shorter variables after it still go in.
  const std::string huge = "HUGE=" + std::string(40000, 'x');
  const std::string path = "PATH=" + root + "/Mail";
  const char* variables[] = {"HOME=/root", huge.c_str(), path.c_str(),
                             "Path=/usr",  "EMPTY=",     nullptr};
  platform::linux_host::buildEnvironmentBlock(variables);
  const char* block = platform::environmentBlock();
  std::vector<std::string> strings;
  // "EMPTY=" is not an empty string, so the walk ends only at the closing zero.
  for (const char* s = block; *s != 0; s += strlen(s) + 1) strings.emplace_back(s);
  EXPECT_EQ(strings,
            (std::vector<std::string>{"HOME=/root", "PATH=C:\\MAIL", "Path=/usr", "EMPTY="}));

  const char* empty[] = {nullptr};
  // With no variables the closing zero lands on byte 0, which hides the strings built before.
  platform::linux_host::buildEnvironmentBlock(empty);
  EXPECT_EQ(platform::environmentBlock()[0], 0);
}
