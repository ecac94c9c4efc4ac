// The Linux file services through the host seam, on a fresh directory tree per test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/breaks.h"
#include "platform/file_services.h"
#include "platform/linux/breaks_linux.h"
#include "platform/linux/file_handles_linux.h"
#include "platform/linux/host_directory_linux.h"
#include "platform/linux/system.h"
#include "tests/unit/dos_drive_fixture.h"

namespace fs = std::filesystem;
using platform::Access;
using platform::FileHandle;
using platform::SeekOrigin;

namespace {

// Drive C: is a fresh directory, D: the folder Mail in it, E: the host's /dev, F: a directory
// that does not exist; the current directory is C:\MAIL. Mail holds msgtmp ("hello"), Draft-2026.txt and the read-only LOCKED.
class FilesLinux : public DosDriveTest {
 protected:
  void SetUp() override {
    DosDriveTest::SetUp();
    fs::create_directories(root + "/Mail/Sub");
    writeFile("Mail/msgtmp", "hello");
    writeFile("Mail/Draft-2026.txt", "draft");
    writeFile("Mail/LOCKED", "keep");
    makeReadOnly("Mail/LOCKED");
    platform::common::DriveRoots roots;
    roots.set(2, root);
    roots.set(3, root + "/Mail");
    roots.set(4, "/dev");
    roots.set(5, root + "/gone");  // a drive whose directory is missing
    platform::common::ViewProblem problem;
    ASSERT_TRUE(platform::linux_host::setUpDosView(roots, (root + "/Mail").c_str(), problem)) << problem.c_str();
  }
};

// The descriptors the process has open, once the program has written out what it holds.
size_t openDescriptors() {
  platform::writeOutHeldWrites();
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

uint16_t openAndClose(const char* name, Access access) {
  FileHandle handle = 0;
  const uint16_t code = platform::openFile(name, access, handle);
  if (code == 0) {
    EXPECT_EQ(platform::closeFile(handle), 0) << name;
  }
  return code;
}

}  // namespace

// The rules every host keeps are the seam contract suite's (tests/contract/); these cases are
// Linux's own: links, aliases, a drive on a missing directory, a host device by path.
TEST_F(FilesLinux, OpenAndAttributesFollowDosRules) {
  fs::create_symlink(root + "/Mail/missing", root + "/Mail/dangling");
  fs::create_directory_symlink(root + "/Mail/Sub", root + "/Mail/tosub");
  constexpr uint8_t file = platform::attributeArchive;
  const struct {
    const char* name;
    uint16_t readWrite;
    uint16_t readOnly;
    uint16_t attributesCode;
    uint8_t attributes;
  } cases[] = {
      // First, so that its look-up, which opens the file, is not one the view remembers.
      {"C:\\MAIL\\MSGTMP\\", 3, 3, 3, 0},
      {"C:\\MAIL\\MSGTMP", 0, 0, 0, file},
      {"DRAFT-~1.TXT", 0, 0, 0, file},
      {"C:\\MAIL\\LOCKED", 5, 0, 0, file | platform::attributeReadOnly},
      {"C:\\MAIL", 5, 5, 0, platform::attributeDirectory},
      {"C:\\MAIL\\SUB\\", 5, 5, 0, platform::attributeDirectory},
      {"C:\\MAIL\\DANGLING", 2, 2, 2, 0},
      {"C:\\MAIL\\TOSUB", 5, 5, 0, platform::attributeDirectory},
      {"C:\\MAIL\\*.*", 2, 2, 2, 0},
      {"C:\\NOPE\\MISSING", 3, 3, 3, 0},
      {"F:\\MSGTMP", 3, 3, 3, 0},
      {"F:\\NUL", 3, 3, 3, 0},
      {"C:\\MAIL\\nul", 0, 0, 0, 0},
      {"C:\\MAIL\\SUB\\Nul.Txt", 0, 0, 0, 0},
      // A file name that ends in a separator asks for a directory; a device name with
      // characters no DOS name holds is no device.
      {"C:\\MAIL\\MSGTMP\\/", 3, 3, 3, 0},
      {"C:\\MAIL\\MSGTMP\\.", 3, 3, 3, 0},
      {"C:\\MAIL\\NUL.*", 2, 2, 2, 0},
      {"C:\\MAIL\\CON.T:X", 2, 2, 2, 0},
      {"E:\\ZERO", 0, 0, 0, file},
  };
  const size_t descriptors = openDescriptors();
  for (const auto& c : cases) {
    EXPECT_EQ(openAndClose(c.name, Access::readWrite), c.readWrite) << c.name;
    EXPECT_EQ(openAndClose(c.name, Access::readOnly), c.readOnly) << c.name;
    // There for reading when it opens for reading, read-only or not, and so for a write that
    // may then fail; for reading and writing at once (the tag file), when it opens so. The test
    // opens nothing.
    for (const auto& [access, opens] : {std::pair{Access::readOnly, c.readOnly == 0},
                                        std::pair{Access::write, c.readOnly == 0},
                                        std::pair{Access::readWrite, c.readWrite == 0}}) {
      bool present = !opens;
      EXPECT_EQ(platform::testFile(c.name, access, present), 0) << c.name;
      EXPECT_EQ(present, opens) << c.name << " for access " << static_cast<int>(access);
    }
    uint8_t attributes = 0xFF;
    EXPECT_EQ(platform::fileAttributes(c.name, attributes), c.attributesCode) << c.name;
    if (c.attributesCode == 0) {
      EXPECT_EQ(attributes, c.attributes) << c.name;
    }
  }
  EXPECT_EQ(openDescriptors(), descriptors);  // no failure leaves one open
}

TEST_F(FilesLinux, CreateReusesMatchingEntriesAndRefusesWhatDosRefuses) {
  const struct {
    const char* name;
    uint16_t code;
    const char* emptied;  // the host file that now is empty, below root
  } cases[] = {
      {"C:\\MAIL\\MSGTMP", 0, "/Mail/msgtmp"},
      {"C:\\MAIL\\DRAFT-~1.TXT", 0, "/Mail/Draft-2026.txt"},
      {"C:\\MAIL\\NEW.TXT", 0, "/Mail/NEW.TXT"},
      {"D:\\SUB\\NEWER.", 0, "/Mail/Sub/NEWER"},
      {"C:\\MAIL\\LOCKED", 5, nullptr},
      {"C:\\MAIL\\SUB", 5, nullptr},
      {"C:\\NOPE\\NEW.TXT", 3, nullptr},
      {"C:\\MAIL\\A*B", 3, nullptr},
      {"C:\\MAIL\\PRN.TXT", 5, nullptr},
      {"C:\\MAIL\\NUL", 0, nullptr},
  };
  for (const auto& c : cases) {
    FileHandle handle = 0;
    EXPECT_EQ(platform::createFile(c.name, handle), c.code) << c.name;
    if (c.code == 0) {
      EXPECT_EQ(platform::closeFile(handle), 0) << c.name;
    }
    if (c.emptied != nullptr) {
      EXPECT_TRUE(fs::is_regular_file(root + c.emptied)) << c.name;
      EXPECT_EQ(fs::file_size(root + c.emptied), 0u) << c.name;
    }
  }
  EXPECT_EQ(readFile("Mail/LOCKED"), "keep");
  EXPECT_FALSE(fs::exists(root + "/Mail/MSGTMP"));
  EXPECT_FALSE(fs::exists(root + "/Mail/NUL"));
  EXPECT_FALSE(fs::exists(root + "/Mail/PRN.TXT"));
}

TEST_F(FilesLinux, ReadWriteSeekAndTruncate) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readWrite, handle), 0);
  uint16_t transferred = 0;
  uint64_t position = 99;
  ASSERT_EQ(platform::seekFile(handle, 0, SeekOrigin::end, position), 0);
  EXPECT_EQ(position, 5u);
  ASSERT_EQ(platform::writeFile(handle, " world", 6, transferred), 0);
  EXPECT_EQ(transferred, 6);
  ASSERT_EQ(platform::seekFile(handle, -8, SeekOrigin::current, position), 0);
  EXPECT_EQ(position, 3u);
  ASSERT_EQ(platform::writeFile(handle, "", 0, transferred), 0);  // cuts at the position
  EXPECT_EQ(readFile("Mail/msgtmp"), "hel");
  ASSERT_EQ(platform::seekFile(handle, 1, SeekOrigin::start, position), 0);
  char buffer[8] = {};
  ASSERT_EQ(platform::readFile(handle, buffer, sizeof buffer, transferred), 0);
  EXPECT_EQ(std::string(buffer, transferred), "el");
  ASSERT_EQ(platform::readFile(handle, buffer, sizeof buffer, transferred), 0);
  EXPECT_EQ(transferred, 0);
  ASSERT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(platform::readFile(handle, buffer, sizeof buffer, transferred), 6);
  EXPECT_EQ(platform::closeFile(handle), 6);

  // A read-only handle takes no writes, even where the host would let root write.
  ASSERT_EQ(platform::openFile("C:\\MAIL\\LOCKED", Access::readOnly, handle), 0);
  EXPECT_EQ(platform::writeFile(handle, "x", 1, transferred), 6);
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(readFile("Mail/LOCKED"), "keep");
}

// Operations on "0123456789", one handle: S, C and E seek from the start, the current position
// and the end (giving "@position"), R reads (giving the bytes read in brackets), W writes the
// text after it, T cuts at the position, Z gives the size.
TEST_F(FilesLinux, ASeekTakesEffectAtTheNextOperation) {
  const struct {
    const char* operations;
    const char* results;
    const char* file;  // afterwards
  } cases[] = {
      {"S2 R3 R2", "@2 [234] [56]", "0123456789"},
      {"S7 R5 R5", "@7 [789] []", "0123456789"},
      {"S3 Wab R2", "@3 [56]", "012ab56789"},
      {"S3 R1 Wx R1", "@3 [3] [5]", "0123x56789"},
      {"S4 T", "@4", "0123"},
      {"S2 R1 T", "@2 [2]", "012"},
      {"S5 C-2 R2", "@5 @3 [34]", "0123456789"},
      {"S5 R2 C0", "@5 [56] @7", "0123456789"},
      {"S9 E0 Wz", "@9 @10", "0123456789z"},
      {"S1 Z R1", "@1 10 [1]", "0123456789"},
      {"S8 S2 R1", "@8 @2 [2]", "0123456789"},
      {"S8 R1 S2 R1 R1", "@8 [8] @2 [2] [3]", "0123456789"},
  };
  for (const auto& c : cases) {
    writeFile("Mail/msgtmp", "0123456789");
    FileHandle handle = 0;
    ASSERT_EQ(platform::openFile("MSGTMP", Access::readWrite, handle), 0);
    std::istringstream operations(c.operations);
    std::string results;
    for (std::string operation; operations >> operation;) {
      const std::string argument = operation.substr(1);
      uint64_t position = 0;
      uint16_t transferred = 0;
      std::string got;
      switch (operation[0]) {
        case 'S':
        case 'C':
        case 'E': {
          const SeekOrigin origin = operation[0] == 'S'   ? SeekOrigin::start
                                    : operation[0] == 'C' ? SeekOrigin::current
                                                          : SeekOrigin::end;
          ASSERT_EQ(platform::seekFile(handle, std::stoi(argument), origin, position), 0);
          got = "@" + std::to_string(position);
          break;
        }
        case 'R': {
          char buffer[16] = {};
          ASSERT_EQ(platform::readFile(handle, buffer, static_cast<uint16_t>(std::stoi(argument)),
                                       transferred),
                    0);
          got = "[" + std::string(buffer, transferred) + "]";
          break;
        }
        case 'W':
          ASSERT_EQ(platform::writeFile(handle, argument.data(),
                                        static_cast<uint16_t>(argument.size()), transferred),
                    0);
          break;
        case 'T': ASSERT_EQ(platform::writeFile(handle, "", 0, transferred), 0); break;
        case 'Z': {
          uint64_t size = 0;
          ASSERT_EQ(platform::fileSize(handle, size), 0);
          got = std::to_string(size);
          break;
        }
      }
      if (!got.empty()) results += (results.empty() ? "" : " ") + got;
    }
    ASSERT_EQ(platform::closeFile(handle), 0);
    EXPECT_EQ(results, c.results) << c.operations;
    EXPECT_EQ(readFile("Mail/msgtmp"), c.file) << c.operations;
  }

  // Each handle keeps its own place.
  writeFile("Mail/msgtmp", "0123456789");
  FileHandle first = 0;
  FileHandle second = 0;
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readOnly, first), 0);
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readOnly, second), 0);
  uint64_t position = 0;
  ASSERT_EQ(platform::seekFile(first, 2, SeekOrigin::start, position), 0);
  ASSERT_EQ(platform::seekFile(second, 6, SeekOrigin::start, position), 0);
  char a = 0;
  char b = 0;
  uint16_t transferred = 0;
  ASSERT_EQ(platform::readFile(second, &b, 1, transferred), 0);
  ASSERT_EQ(platform::readFile(first, &a, 1, transferred), 0);
  EXPECT_EQ(std::string() + a + b, "26");
  EXPECT_EQ(platform::closeFile(first), 0);
  EXPECT_EQ(platform::closeFile(second), 0);
}

// Positions are the host's 64-bit offsets: a file passes 4 GiB without a position cut short, and
// a position before the start is refused where it was.
TEST_F(FilesLinux, PositionsPassFourGibibytes) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::createFile("BIG", handle), 0);
  uint64_t position = 0;
  uint16_t transferred = 0;
  constexpr uint64_t past = (uint64_t{1} << 32) + 1;
  ASSERT_EQ(platform::seekFile(handle, static_cast<int64_t>(past), SeekOrigin::start, position), 0);
  EXPECT_EQ(position, past);
  ASSERT_EQ(platform::writeFile(handle, "xy", 2, transferred), 0);
  EXPECT_EQ(platform::seekFile(handle, -1, SeekOrigin::start, position), 25);
  ASSERT_EQ(platform::seekFile(handle, 0, SeekOrigin::current, position), 0);
  EXPECT_EQ(position, past + 2);
  uint64_t size = 0;
  ASSERT_EQ(platform::fileSize(handle, size), 0);
  EXPECT_EQ(size, past + 2);
  ASSERT_EQ(platform::seekFile(handle, -2, SeekOrigin::end, position), 0);
  char bytes[2] = {};
  ASSERT_EQ(platform::readFile(handle, bytes, 2, transferred), 0);
  EXPECT_EQ(std::string(bytes, transferred), "xy");
  EXPECT_EQ(platform::closeFile(handle), 0);
}

TEST_F(FilesLinux, DevicesAndConsole) {
  const struct {
    const char* name;
    uint16_t information;
  } cases[] = {
      {"C:\\MAIL\\NUL", platform::deviceCharacter | platform::deviceNull},
      {"E:\\NULL", platform::deviceCharacter | platform::deviceNull},
      {"E:\\ZERO", platform::deviceCharacter},
      {"con.txt", platform::deviceCharacter},
      {"MSGTMP", 0},
  };
  for (const auto& c : cases) {
    FileHandle handle = 0;
    ASSERT_EQ(platform::openFile(c.name, Access::readWrite, handle), 0) << c.name;
    uint16_t information = 0xFFFF;
    EXPECT_EQ(platform::deviceInformation(handle, information), 0) << c.name;
    EXPECT_EQ(information, c.information) << c.name;
    if (c.information != 0) {
      uint64_t position = 99;
      EXPECT_EQ(platform::seekFile(handle, 10, SeekOrigin::start, position), 0) << c.name;
      EXPECT_EQ(position, 0u) << c.name;
    }
    EXPECT_EQ(platform::closeFile(handle), 0) << c.name;
  }

  // /dev/zero is read as the host gives it. (What CON shows and reads is the console's: the
  // terminal tests cover it.)
  FileHandle console = 0;
  FileHandle zero = 0;
  ASSERT_EQ(platform::openFile("CON", Access::readWrite, console), 0);
  ASSERT_EQ(platform::openFile("E:\\ZERO", Access::readOnly, zero), 0);
  char buffer[4] = {1, 1, 1, 1};
  uint16_t transferred = 0;
  EXPECT_EQ(platform::readFile(zero, buffer, 4, transferred), 0);
  EXPECT_EQ(transferred, 4);
  EXPECT_EQ(buffer[3], 0);
  EXPECT_EQ(platform::closeFile(console), 0);
  EXPECT_EQ(platform::closeFile(zero), 0);
  // A descriptor that reuses the console's number is an ordinary file again.
  FileHandle file = 0;
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readOnly, file), 0);
  ASSERT_EQ(file, console);
  EXPECT_EQ(platform::readFile(file, buffer, 4, transferred), 0);
  EXPECT_EQ(std::string(buffer, transferred), "hell");
  EXPECT_EQ(platform::closeFile(file), 0);
}

// A full disk is a short write that the program judges for a disk file; a device that fails a
// write fails it with its code, since the program takes a device's count as it comes.
TEST_F(FilesLinux, AFullDeviceFailsTheWriteWithItsCode) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile("E:\\FULL", Access::readWrite, handle), 0);
  uint16_t transferred = 99;
  EXPECT_EQ(platform::writeFile(handle, "abc", 3, transferred), 101);
  EXPECT_EQ(transferred, 0);
  EXPECT_EQ(platform::closeFile(handle), 0);
}

TEST_F(FilesLinux, TooManyOpenFilesIsCodeFour) {
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Find the lowest free descriptor and allow only a few more.
  const int probe = open("/dev/null", O_RDONLY);
  ASSERT_GE(probe, 0);
  close(probe);
  rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(probe + 3);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  FileHandle handles[3];
  uint16_t codes[6];
  codes[0] = platform::openFile("MSGTMP", Access::readOnly, handles[0]);
  codes[1] = platform::openFile("DRAFT-~1.TXT", Access::readOnly, handles[1]);
  codes[2] = platform::createFile("NEW", handles[2]);
  FileHandle extra = 0;
  codes[3] = platform::openFile("C:\\MAIL\\MSGTMP", Access::readOnly, extra);
  codes[4] = platform::createFile("NEWER", extra);
  codes[5] = platform::openFile("NUL", Access::readOnly, extra);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(codes[i], 0) << i;
    if (codes[i] == 0) platform::closeFile(handles[i]);
  }
  for (int i = 3; i < 6; ++i) EXPECT_EQ(codes[i], 4) << i;
}

// The program holds at most mostOpenFiles open, whatever the host allows: the one past them is
// refused with its descriptor closed, and every close gives its place back, a CON handle's too.
TEST_F(FilesLinux, OpenFilesPastTheMostAreCodeFour) {
  const size_t descriptors = openDescriptors();
  FileHandle handles[platform::linux_host::mostOpenFiles];
  for (size_t i = 0; i < platform::linux_host::mostOpenFiles; ++i) {
    ASSERT_EQ(platform::openFile(i % 2 == 0 ? "MSGTMP" : "CON", Access::readOnly, handles[i]), 0)
        << i;
  }
  FileHandle extra = 0;
  EXPECT_EQ(platform::openFile("MSGTMP", Access::readOnly, extra), 4);
  EXPECT_EQ(platform::createFile("NEW", extra), 4);
  EXPECT_EQ(openDescriptors(), descriptors + platform::linux_host::mostOpenFiles);
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < platform::linux_host::mostOpenFiles; ++i) {
      ASSERT_EQ(platform::closeFile(handles[i]), 0) << i;
      ASSERT_EQ(platform::openFile("MSGTMP", Access::readOnly, handles[i]), 0) << i;
    }
  }
  // What a handle was is forgotten with it: the last one closed, its number reopened on a file,
  // reads the file rather than the console.
  char byte = 0;
  uint16_t transferred = 0;
  EXPECT_EQ(platform::readFile(handles[1], &byte, 1, transferred), 0);
  EXPECT_EQ(byte, 'h');
  for (FileHandle handle : handles) EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(FilesLinux, StandardHandlesAreNeverClosed) {
  for (FileHandle handle : {platform::standardInput, platform::standardOutput}) {
    EXPECT_EQ(platform::closeFile(handle), 0);
    EXPECT_NE(fcntl(handle, F_GETFD), -1) << handle;
  }
}

TEST_F(FilesLinux, SameFileComparesTheHostFiles) {
  fs::create_hard_link(root + "/Mail/msgtmp", root + "/hard");
  fs::create_symlink(root + "/Mail/Draft-2026.txt", root + "/Mail/Sub/soft");
  const struct {
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"C:\\MAIL\\MSGTMP", "MSGTMP", true}, {"C:\\MAIL\\MSGTMP", "D:\\MSGTMP", true},
      {"C:\\HARD", "D:\\msgtmp", true},     {"C:\\MAIL\\SUB\\SOFT", "DRAFT-~1.TXT", true},
      {"C:\\MAIL", "D:\\", true},           {"NUL", "C:\\NUL.TXT", true},
      {"MSGTMP", "DRAFT-~1.TXT", false},    {"MSGTMP", "NUL", false},
      {"MISSING", "MISSING", false},        {"C:\\NOPE\\X", "C:\\NOPE\\X", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::sameFile(c.first, c.second), c.same) << c.first << " " << c.second;
}

namespace {

// The lock that another open file description of the path would meet for a lock of the type
// over the range: F_UNLCK when none.
short conflictingLock(const std::string& path, short type, off_t start = 0) {
  const int probe = open(path.c_str(), O_RDWR);
  EXPECT_GE(probe, 0) << path;
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = 1;
  EXPECT_EQ(fcntl(probe, F_OFD_GETLK, &lock), 0);
  close(probe);
  return lock.l_type;
}

}  // namespace

TEST_F(FilesLinux, LocksCoverTheWholeFileUntilTheHandleIsClosed) {
  const std::string path = root + "/Mail/msgtmp";
  FileHandle reader = 0;
  FileHandle writer = 0;
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readWrite, reader), 0);
  ASSERT_EQ(platform::lockFile(reader, platform::LockKind::shared), 0);
  EXPECT_EQ(conflictingLock(path, F_WRLCK), F_RDLCK);
  EXPECT_EQ(conflictingLock(path, F_RDLCK), F_UNLCK);  // readers share
  // A second shared lock of this run, through another handle, does not wait for the first.
  ASSERT_EQ(platform::openFile("C:\\MAIL\\MSGTMP", Access::readOnly, writer), 0);
  EXPECT_EQ(platform::lockFile(writer, platform::LockKind::shared), 0);
  EXPECT_EQ(platform::closeFile(writer), 0);
  EXPECT_EQ(platform::closeFile(reader), 0);
  EXPECT_EQ(conflictingLock(path, F_WRLCK), F_UNLCK);

  ASSERT_EQ(platform::openFile("MSGTMP", Access::readWrite, writer), 0);
  ASSERT_EQ(platform::lockFile(writer, platform::LockKind::exclusive), 0);
  EXPECT_EQ(conflictingLock(path, F_RDLCK), F_WRLCK);
  EXPECT_EQ(conflictingLock(path, F_RDLCK, off_t{1} << 40), F_WRLCK);  // past the end too
  // Reading and writing through the locked handle go on as before.
  uint16_t transferred = 0;
  uint64_t position = 0;
  ASSERT_EQ(platform::seekFile(writer, 0, SeekOrigin::end, position), 0);
  EXPECT_EQ(platform::writeFile(writer, "!", 1, transferred), 0);
  EXPECT_EQ(platform::closeFile(writer), 0);
  EXPECT_EQ(conflictingLock(path, F_RDLCK), F_UNLCK);
  EXPECT_EQ(readFile("Mail/msgtmp"), "hello!");

  // Devices and the standard handles are not locked.
  for (const char* name : {"NUL", "CON", "E:\\NULL"}) {
    FileHandle device = 0;
    ASSERT_EQ(platform::openFile(name, Access::readWrite, device), 0) << name;
    EXPECT_EQ(platform::lockFile(device, platform::LockKind::exclusive), 0) << name;
    EXPECT_EQ(platform::closeFile(device), 0) << name;
  }
  EXPECT_EQ(platform::lockFile(platform::standardOutput, platform::LockKind::exclusive), 0);
}

// A wait for a lock ends when its time is up (33, nothing locked), at once when it has none; a
// FIFO is no file to hold for writing (5), as a message file must be one.
TEST_F(FilesLinux, ABoundedWaitRunsOutAndAFifoIsNoFileToHold) {
  const std::string path = root + "/Mail/msgtmp";
  const int other = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  struct flock held {};
  held.l_type = F_WRLCK;
  held.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &held), 0);  // another open file description's lock
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readOnly, handle), 0);
  EXPECT_EQ(platform::lockFile(handle, platform::LockKind::shared, 0), platform::codeLockViolation);
  timespec before{};
  clock_gettime(CLOCK_MONOTONIC, &before);
  EXPECT_EQ(platform::lockFile(handle, platform::LockKind::shared, 300), platform::codeLockViolation);
  timespec after{};
  clock_gettime(CLOCK_MONOTONIC, &after);
  EXPECT_GE((after.tv_sec - before.tv_sec) * 1000 + (after.tv_nsec - before.tv_nsec) / 1000000, 300);
  EXPECT_EQ(conflictingLock(path, F_WRLCK), F_WRLCK);
  ::close(other);
  EXPECT_EQ(platform::lockFile(handle, platform::LockKind::shared, 300), 0);
  EXPECT_EQ(platform::closeFile(handle), 0);

  ASSERT_EQ(mkfifo((root + "/Mail/FIFO").c_str(), 0600), 0);
  ASSERT_EQ(platform::openFile("FIFO", Access::readWrite, handle), 0);
  EXPECT_EQ(platform::lockFile(handle, platform::LockKind::exclusive), 5);
  EXPECT_EQ(platform::lockFile(handle, platform::LockKind::shared), 0);
  EXPECT_EQ(platform::closeFile(handle), 0);
}

TEST_F(FilesLinux, APendingBreakEndsALockThatMustWait) {
  const std::string path = root + "/Mail/msgtmp";
  const int other = open(path.c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  struct flock held {};
  held.l_type = F_WRLCK;
  held.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(other, F_OFD_SETLK, &held), 0);
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readWrite, handle), 0);
  platform::linux_host::requestBreak();
  EXPECT_NE(platform::lockFile(handle, platform::LockKind::shared), 0);
  EXPECT_TRUE(platform::breakRequested());
  platform::clearBreakRequest();
  close(other);
  // With nothing to wait for, a lock is granted even with a break pending.
  platform::linux_host::requestBreak();
  EXPECT_EQ(platform::lockFile(handle, platform::LockKind::exclusive), 0);
  platform::clearBreakRequest();
  EXPECT_EQ(platform::closeFile(handle), 0);
}

// Run by another user (nobody), as a child process: a file of root's that root may write is
// read-write in the DOS view and opens, but every write to it fails with 5; one without the
// owner-write bit stays read-only; one the host does not let this user read cannot be opened.
TEST_F(FilesLinux, FilesOfOtherUsersOpenAndRefuseWrites) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run a check as another user";
  writeFile("Mail/shared", "shared");
  writeFile("Mail/private", "private");
  chmod((root + "/Mail/shared").c_str(), 0644);
  chmod((root + "/Mail/private").c_str(), 0600);
  chmod(root.c_str(), 0755);
  chmod((root + "/Mail").c_str(), 0755);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    std::string failures;
    auto check = [&](bool good, const char* what) {
      if (!good) failures += std::string(what) + "; ";
    };
    const gid_t nogroup = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(65534) != 0) failures = "setuid";
    FileHandle handle = 0;
    uint16_t transferred = 0;
    check(platform::openFile("SHARED", Access::readWrite, handle) == 0, "shared opens read-write");
    char buffer[8] = {};
    check(platform::readFile(handle, buffer, sizeof buffer, transferred) == 0 &&
              std::string(buffer, transferred) == "shared", "shared reads");
    check(platform::writeFile(handle, "x", 1, transferred) == 5 && transferred == 0, "write is 5");
    check(platform::writeFile(handle, "", 0, transferred) == 5, "cut is 5");
    check(platform::lockFile(handle, platform::LockKind::exclusive) == 5, "exclusive lock is 5");
    check(platform::lockFile(handle, platform::LockKind::shared) == 0, "shared lock");
    check(platform::closeFile(handle) == 0, "close");
    uint8_t attributes = 0;
    check(platform::fileAttributes("SHARED", attributes) == 0 &&
              attributes == platform::attributeArchive, "shared is no read-only file");
    check(platform::createFile("SHARED", handle) == 5, "create over shared is 5");
    check(platform::openFile("LOCKED", Access::readWrite, handle) == 5, "read-only stays so");
    check(platform::openFile("PRIVATE", Access::readWrite, handle) == 5, "private read-write");
    check(platform::openFile("PRIVATE", Access::readOnly, handle) == 5, "private read-only");
    size_t written = 0;
    platform::linux_host::sys::write(report[1], failures.data(), failures.size(), written);
    _exit(0);
  }
  close(report[1]);
  std::string failures;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(report[0], buffer, sizeof buffer)) > 0) failures.append(buffer, static_cast<size_t>(got));
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(failures, "");
  EXPECT_EQ(readFile("Mail/shared"), "shared");
}

// Two names reach the same host file through a hard link, a symbolic link or two drive letters
// on one directory.
TEST_F(DosDriveTest, SameFileThroughLinksAndDrives) {
  makeDirectory("T");
  writeFile("T/MORBEL.TAG", "x");
  writeFile("T/OTHER", "x");
  fs::create_hard_link(root + "/T/MORBEL.TAG", root + "/T/HARD");
  fs::create_symlink(root + "/T/MORBEL.TAG", root + "/T/SOFT");
  mapDrives("T", {{'E', "T"}});
  EXPECT_TRUE(platform::sameFile("C:\\T\\HARD", "C:\\T\\MORBEL.TAG"));
  EXPECT_TRUE(platform::sameFile("C:\\T\\SOFT", "C:\\T\\MORBEL.TAG"));
  EXPECT_TRUE(platform::sameFile("E:\\MORBEL.TAG", "C:\\T\\MORBEL.TAG"));
  EXPECT_FALSE(platform::sameFile("C:\\T\\OTHER", "C:\\T\\MORBEL.TAG"));
  EXPECT_FALSE(platform::sameFile("C:\\T\\MISSING", "C:\\T\\MORBEL.TAG"));
}
