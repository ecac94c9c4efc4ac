// The start of the process: the stop when no drive can hold the working directory.
#include "platform/linux/startup_linux.h"

#include <gtest/gtest.h>
#include <stdlib.h>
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
