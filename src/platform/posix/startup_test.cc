// The start of the process: the command tail made of the arguments under the DOS view, and the
// stop when the working directory lies on no drive. On a fresh directory tree.
#include "platform/posix/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/environment.h"
#include "tests/unit/dos_drive_fixture.h"

// EXPECT_EXIT runs the statement in a child process, so the changed variable and working directory
// do not reach other tests. Drive C is the Mail directory and the run starts in its parent,
// outside it. If chdir failed, start would not run and the test would fail.
TEST_F(DosViewTree, StartEndsTheRunWhenTheWorkingDirectoryLiesOnNoDrive) {
  const char* argv[] = {"morbel", nullptr};
  EXPECT_EXIT(
      {
        setenv("MORBEL_DRIVE_C", (root + "/Mail").c_str(), 1);
        if (chdir(root.c_str()) == 0) platform::posix::start(1, const_cast<char**>(argv));
      },
      ::testing::ExitedWithCode(1), "morbel: the working directory .* lies on no drive");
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
    // Holds pointers into the strings of c.arguments, which outlive the call.
    std::vector<const char*> argv = {"morbel"};
    for (const std::string& argument : c.arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    // The count leaves out the closing null: with no arguments the vector has two elements and 1
    // is passed.
    platform::posix::buildCommandTail(static_cast<int>(argv.size() - 1), argv.data());
    size_t length = 0;
    const char* tail = platform::commandTail(length);
    // Compared by length; the empty argument in the third case must leave two spaces before /b.
    EXPECT_EQ(std::string(tail, length), c.tail);
  }
}
