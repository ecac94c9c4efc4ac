// The environment block and PATH in DOS form under the DOS view, on a fresh directory tree.
#include "platform/linux/environment_linux.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "tests/unit/dos_drive_fixture.h"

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
  for (const auto& c : cases) EXPECT_EQ(platform::linux_host::dosPathList(c.value), c.dos) << c.value;
}

TEST_F(DosViewTree, EnvironmentBlockKeepsVariablesInOrderAndLeavesOutWhatDoesNotFit) {
  view({{'C', ""}}, "");
  const std::string huge = "HUGE=" + std::string(40000, 'x');
  const std::string path = "PATH=" + root + "/Mail";
  const char* variables[] = {"HOME=/root", huge.c_str(), path.c_str(),
                             "Path=/usr",  "EMPTY=",     nullptr};
  platform::linux_host::buildEnvironmentBlock(variables);
  const char* block = platform::environmentBlock();
  std::vector<std::string> strings;
  for (const char* s = block; *s != 0; s += strlen(s) + 1) strings.emplace_back(s);
  EXPECT_EQ(strings,
            (std::vector<std::string>{"HOME=/root", "PATH=C:\\MAIL", "Path=/usr", "EMPTY="}));

  const char* empty[] = {nullptr};
  platform::linux_host::buildEnvironmentBlock(empty);
  EXPECT_EQ(platform::environmentBlock()[0], 0);
}
