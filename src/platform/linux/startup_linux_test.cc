// The start of the process: the stops when the working directory cannot be read or no drive
// can hold it.
#include "platform/linux/startup_linux.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/unit/dos_drive_fixture.h"

TEST_F(DosViewTree, StartEndsTheRunWhenNoDriveCanHoldTheWorkingDirectory) {
  const char* argv[] = {"morbel", nullptr};
  EXPECT_EXIT(
      {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
          setenv((std::string("MORBEL_DRIVE_") + letter).c_str(), (root + "/Mail").c_str(), 1);
        }
        if (chdir(root.c_str()) == 0) platform::linux_host::start(1, const_cast<char**>(argv));
      },
      ::testing::ExitedWithCode(1), "morbel: the working directory .* has no drive");
}

// The working directory is read as the view is set up; one that is gone stops the start with
// the host's answer.
TEST_F(DosViewTree, StartEndsTheRunWhenTheWorkingDirectoryIsGone) {
  const char* argv[] = {"morbel", nullptr};
  const std::string gone = root + "/gone";
  EXPECT_EXIT(
      {
        if (mkdir(gone.c_str(), 0700) == 0 && chdir(gone.c_str()) == 0 && rmdir(gone.c_str()) == 0)
          platform::linux_host::start(1, const_cast<char**>(argv));
      },
      ::testing::ExitedWithCode(1),
      "morbel: the working directory cannot be read: No such file or directory");
}
