#include "platform/fake/fake_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/breaks.h"
#include "platform/file_services.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

using namespace platform;

class FakeHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first: it drops every entry and returns to the root of C:, undoing whatever was
    // set up before it.
    fake::reset();
    // Also makes the missing directory C:\WORK, which setCurrentDirectory below needs. The file is
    // stored under the key C:\WORK\MSGTMP.
    fake::writeFile("C:\\WORK\\MsgTmp", "body");
    fake::writeFile("C:\\WORK\\RO.TXT", "keep");
    // Has to follow the write, because writing a file this way replaces its entry and with it the
    // attributes.
    fake::setReadOnly("C:\\WORK\\RO.TXT");
    fake::setCurrentDirectory("C:\\WORK");
  }

  // Opens and closes again; the code of the open.
  static uint16_t openCode(const char* name, Access access) {
    FileHandle handle = 0;
    const uint16_t code = openFile(name, access, handle);
    // Gives the slot back at once, so that a table of cases cannot use up the 15 handles a process
    // may open.
    if (code == 0) {
      EXPECT_EQ(closeFile(handle), 0);
    }
    return code;
  }

  // A success has a lasting effect: the file is made if missing and emptied if it was there.
  static uint16_t createCode(const char* name) {
    FileHandle handle = 0;
    const uint16_t code = createFile(name, handle);
    if (code == 0) {
      EXPECT_EQ(closeFile(handle), 0);
    }
    return code;
  }

  // A failure is reported but does not stop the test, as ASSERT needs a void function. The caller
  // then goes on with handle 0, the standard input.
  static FileHandle openForWriting(const char* name) {
    FileHandle handle = 0;
    EXPECT_EQ(openFile(name, Access::readWrite, handle), 0) << name;
    return handle;
  }
};

// The rules every host keeps are the seam contract suite's (tests/contract/); these are the
// in-memory machine's own: its tree holds host names, which the run sees through the DOS view,
// as the Linux program sees its files.
TEST_F(FakeHost, HostNamesShowThroughTheDosView) {
  fake::writeFile("C:\\Long Name.text", "long");
  fake::writeFile("C:\\Draft-2026.txt", "2026");
  fake::writeFile("C:\\Draft-2027.txt", "2027");
  const struct {
    const char* name;
    uint16_t code;
    const char* bytes;
  } cases[] = {
      {"C:\\LONGNA~1.TEX", 0, "long"},   // an alias
      {"c:\\long name.TEXT", 0, "long"},  // a case variant
      {"C:\\DRAFT-~1.TXT", 0, "2026"},    // aliases numbered in byte order
      {"C:\\DRAFT-~2.TXT", 0, "2027"},
      {"C:\\Draft-2027.txt", 0, "2027"},  // the exact name
      {"C:\\LONGNAMEXYZ.TXTX", 2, ""},    // no name is cut
      {"a.b.c", 2, ""},
  };
  for (const auto& c : cases) {
    FileHandle handle = 0;
    ASSERT_EQ(openFile(c.name, Access::readOnly, handle), c.code) << c.name;
    if (c.code != 0) continue;
    char buffer[8];
    uint16_t transferred = 0;
    EXPECT_EQ(readFile(handle, buffer, sizeof buffer, transferred), 0);
    EXPECT_EQ(std::string(buffer, transferred), c.bytes) << c.name;
    EXPECT_EQ(closeFile(handle), 0);
  }
}

// A host path is held to the longest the host takes (4095 bytes): a name whose host path would
// pass it is refused as a path not found, never cut to one that reaches another file.
TEST_F(FakeHost, AHostPathTooLongIsRefusedNotCut) {
  std::string dos = "C:";
  size_t host = 2;  // "/C"
  while (host < 4093) {
    const size_t length = std::min<size_t>(250, 4093 - host - 1);
    dos += "\\" + std::string(length, 'd');
    host += 1 + length;
  }
  fake::writeFile(dos + "\\A", "fits");  // 4095 bytes of host path
  const struct {
    std::string name;
    uint16_t open;
    uint16_t create;
  } cases[] = {
      {dos + "\\A", 0, 0},
      {dos + "\\AB", 3, 3},  // cut, it would be the path of A
      {dos + "\\A\\X", 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(openCode(c.name.c_str(), Access::readOnly), c.open) << c.name.size();
    EXPECT_EQ(createCode(c.name.c_str()), c.create) << c.name.size();
  }
  EXPECT_EQ(fake::fileBytes(dos + "\\A"), "");  // the create above emptied A, and only A
}

TEST_F(FakeHost, CreateRefusesADirectory) {
  fake::makeDirectory("C:\\WORK\\SUB");
  EXPECT_EQ(createCode("sub\\"), 5);
  EXPECT_EQ(createCode("sub"), 5);
}

TEST_F(FakeHost, RefusedFileCannotBeOpenedButIsThere) {
  // The refusal is a mark of its own beside the attributes, which is why the attribute query below
  // still succeeds and shows a plain file.
  fake::refuseOpening("C:\\WORK\\MSGTMP");
  EXPECT_EQ(openCode("msgtmp", Access::readOnly), 5);
  EXPECT_EQ(createCode("msgtmp"), 5);
  uint8_t attributes = 0;
  EXPECT_EQ(fileAttributes("msgtmp", attributes), 0);
  EXPECT_EQ(attributes, attributeArchive);
  EXPECT_EQ(fake::fileBytes("C:\\WORK\\MSGTMP"), "body");
}

TEST_F(FakeHost, FullDiskTakesWhatFitsAndSaysSo) {
  fake::setFreeSpace('C', 10);
  const FileHandle handle = openForWriting("msgtmp");
  uint64_t position = 0;
  uint16_t transferred = 0;
  const std::string record(64, 'r');
  ASSERT_EQ(seekFile(handle, 0, SeekOrigin::end, position), 0);
  EXPECT_EQ(writeFile(handle, record.data(), 64, transferred), 0);  // a short write is no error
  EXPECT_EQ(transferred, 10);
  EXPECT_EQ(writeFile(handle, record.data(), 64, transferred), 0);
  EXPECT_EQ(transferred, 0);
  // Bytes inside the file need no room.
  ASSERT_EQ(seekFile(handle, 0, SeekOrigin::start, position), 0);
  EXPECT_EQ(writeFile(handle, "BO", 2, transferred), 0);
  EXPECT_EQ(transferred, 2);
  EXPECT_EQ(fake::fileBytes("C:\\WORK\\MSGTMP"), "BOdy" + std::string(10, 'r'));
  // Cutting the file gives its room back.
  ASSERT_EQ(seekFile(handle, 4, SeekOrigin::start, position), 0);
  EXPECT_EQ(writeFile(handle, nullptr, 0, transferred), 0);
  EXPECT_EQ(writeFile(handle, record.data(), 64, transferred), 0);
  EXPECT_EQ(transferred, 10);
  EXPECT_EQ(closeFile(handle), 0);
}

TEST_F(FakeHost, ReadingWritingAndSeeking) {
  FileHandle handle = 0;
  ASSERT_EQ(openFile("msgtmp", Access::readOnly, handle), 0);
  char buffer[8] = {};
  uint16_t transferred = 0;
  uint64_t value = 0;
  EXPECT_EQ(seekFile(handle, 1, SeekOrigin::start, value), 0);
  EXPECT_EQ(readFile(handle, buffer, sizeof buffer, transferred), 0);
  EXPECT_EQ(std::string(buffer, transferred), "ody");
  EXPECT_EQ(writeFile(handle, "x", 1, transferred), 5);  // opened for reading only
  EXPECT_EQ(seekFile(handle, -2, SeekOrigin::end, value), 0);
  EXPECT_EQ(value, 2u);
  uint64_t size = 0;
  EXPECT_EQ(fileSize(handle, size), 0);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(seekFile(handle, 0, SeekOrigin::current, value), 0);
  EXPECT_EQ(value, 2u);  // the size query leaves the position
  EXPECT_EQ(closeFile(handle), 0);
  EXPECT_EQ(closeFile(handle), 6);
  EXPECT_EQ(readFile(handle, buffer, sizeof buffer, transferred), 6);

  // Writing past the end fills the gap with zero bytes.
  handle = openForWriting("msgtmp");
  EXPECT_EQ(seekFile(handle, 6, SeekOrigin::start, value), 0);
  EXPECT_EQ(writeFile(handle, "z", 1, transferred), 0);
  EXPECT_EQ(closeFile(handle), 0);
  EXPECT_EQ(fake::fileBytes("C:\\WORK\\MSGTMP"), std::string("body\0\0z", 7));
}

TEST_F(FakeHost, Devices) {
  // CON shows what is written on the terminal beside the machine, and its reads give nothing
  // once the terminal's keys have ended (none typed here).
  const struct {
    const char* name;
    uint16_t information;
    const char* terminalShows;
  } cases[] = {
      {"nul", deviceCharacter | deviceNull, ""},
      {"con", deviceCharacter, "abc"},
  };
  for (const auto& c : cases) {
    FileHandle handle = 0;
    ASSERT_EQ(createFile(c.name, handle), 0);
    uint16_t information = 0;
    EXPECT_EQ(deviceInformation(handle, information), 0);
    EXPECT_EQ(information, c.information) << c.name;
    uint16_t transferred = 9;
    EXPECT_EQ(writeFile(handle, "abc", 3, transferred), 0);
    EXPECT_EQ(transferred, 3) << c.name;  // writes are taken
    char buffer[4];
    transferred = 9;
    EXPECT_EQ(readFile(handle, buffer, sizeof buffer, transferred), 0);
    EXPECT_EQ(transferred, 0) << c.name;  // reads give nothing
    uint64_t value = 9;
    EXPECT_EQ(seekFile(handle, 5, SeekOrigin::start, value), 0);
    EXPECT_EQ(value, 0u);
    uint64_t size = 9;
    EXPECT_EQ(fileSize(handle, size), 0);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(closeFile(handle), 0);
    EXPECT_EQ(fake::terminalRowText(0), c.terminalShows) << c.name;
  }
  EXPECT_TRUE(sameFile("nul", "c:\\nul.txt"));
  uint8_t attributes = 9;
  EXPECT_EQ(fileAttributes("nul", attributes), 0);
  EXPECT_EQ(attributes, 0);
}

TEST_F(FakeHost, HandlesRunOutAndStandardHandlesStay) {
  // The table has 20 slots and the process keeps 0 to 4, which leaves 15.
  FileHandle handles[15];
  for (FileHandle& handle : handles) ASSERT_EQ(openFile("nul", Access::readOnly, handle), 0);
  FileHandle more = 0;
  EXPECT_EQ(openFile("msgtmp", Access::readOnly, more), 4);
  EXPECT_EQ(createFile("new", more), 4);
  EXPECT_FALSE(fake::fileExists("C:\\WORK\\NEW"));  // no file made for a handle it cannot have
  for (const FileHandle handle : handles) EXPECT_EQ(closeFile(handle), 0);

  // Closing a standard handle reports success and does nothing, so the write that follows still
  // arrives.
  EXPECT_EQ(closeFile(standardOutput), 0);
  uint16_t transferred = 0;
  EXPECT_EQ(writeFile(standardOutput, "out", 3, transferred), 0);
  EXPECT_EQ(fake::standardOutput(), "out");
}

TEST_F(FakeHost, AttributesSameFileAndCurrentDirectory) {
  uint8_t attributes = 0;
  EXPECT_EQ(fileAttributes("ro.txt", attributes), 0);
  EXPECT_EQ(attributes, attributeArchive | attributeReadOnly);
  EXPECT_EQ(fileAttributes("\\work", attributes), 0);
  EXPECT_EQ(attributes, attributeDirectory);
  EXPECT_EQ(fileAttributes("missing", attributes), 2);
  EXPECT_EQ(fileAttributes("\\nodir\\x", attributes), 3);

  EXPECT_TRUE(sameFile("C:\\WORK\\MSGTMP", "msgtmp"));
  EXPECT_FALSE(sameFile("msgtmp", "ro.txt"));
  // Two equal names are not the same file unless the file exists.
  EXPECT_FALSE(sameFile("missing", "missing"));

  fake::addDrive('D');
  char directory[65];
  // Drives count from 0 here, so C: is 2. currentDirectory counts from 1 and takes 0 for the
  // current drive, so C: is 3, D: is 4 and the absent E: is 5.
  EXPECT_EQ(currentDrive(), 2);
  EXPECT_EQ(currentDirectory(0, directory), 0);
  EXPECT_STREQ(directory, "WORK");
  EXPECT_EQ(currentDirectory(3, directory), 0);
  EXPECT_STREQ(directory, "WORK");
  EXPECT_EQ(currentDirectory(4, directory), 0);
  EXPECT_STREQ(directory, "");
  EXPECT_EQ(currentDirectory(5, directory), 15);
}

TEST_F(FakeHost, LocksAreRecordedAndAHeldOneEndsForCtrlBreak) {
  FileHandle reader = 0;
  ASSERT_EQ(openFile("msgtmp", Access::readOnly, reader), 0);
  EXPECT_EQ(lockFile(reader, LockKind::exclusive), 5);  // a writer's lock needs a writer's handle
  EXPECT_EQ(lockFile(reader, LockKind::shared), 0);
  FileHandle device = 0;
  ASSERT_EQ(openFile("nul", Access::readWrite, device), 0);
  EXPECT_EQ(lockFile(device, LockKind::exclusive), 0);  // not recorded: devices are not locked
  bool ran = false;
  // Set after the reader's lock, so the writer's lock is the one that sets it off. It runs once,
  // before the size is recorded, hence 5 bytes for "other" instead of 4.
  fake::whenLocked("C:\\WORK\\MSGTMP", [&] { ran = true; fake::writeFile("C:\\WORK\\MSGTMP", "other"); });
  const FileHandle writer = openForWriting("msgtmp");
  EXPECT_EQ(lockFile(writer, LockKind::exclusive), 0);
  EXPECT_TRUE(ran);
  ASSERT_EQ(fake::locksTaken().size(), 2u);
  EXPECT_EQ(fake::locksTaken()[0].path, "C:\\WORK\\MSGTMP");
  EXPECT_FALSE(fake::locksTaken()[0].exclusive);
  EXPECT_EQ(fake::locksTaken()[0].size, 4u);
  EXPECT_TRUE(fake::locksTaken()[1].exclusive);
  EXPECT_EQ(fake::locksTaken()[1].size, 5u);  // taken after the other run's change

  fake::holdLock("C:\\WORK\\MSGTMP", false);
  EXPECT_EQ(lockFile(reader, LockKind::shared), 0);  // readers share
  EXPECT_FALSE(breakRequested());
  // Even a shared lock held elsewhere conflicts with an exclusive one. The call raises the break
  // instead of waiting, and its code is left open.
  EXPECT_NE(lockFile(writer, LockKind::exclusive), 0);
  EXPECT_TRUE(breakRequested());
  for (const FileHandle handle : {reader, device, writer}) EXPECT_EQ(closeFile(handle), 0);

  EXPECT_STREQ(dataDirectories(), "");
  fake::setDataDirectories("C:\\SHARE;D:\\X");
  EXPECT_STREQ(dataDirectories(), "C:\\SHARE;D:\\X");
  fake::reset();
  EXPECT_STREQ(dataDirectories(), "");
  EXPECT_TRUE(fake::locksTaken().empty());
}

TEST_F(FakeHost, KeysAndCtrlBreak) {
  fake::pressKey(0, 0x48);
  fake::typeKeys("a");
  // The break takes its place in the queue between the keys, so "b" is still there to be read
  // after it.
  fake::pressCtrlBreak();
  fake::typeKeys("b");
  const struct {
    uint8_t character;
    uint8_t scanCode;
    bool breaks;
  } expected[] = {{0, 0x48, false}, {'a', 0, false}, {0, 0, true}, {'b', 0, false}, {0, 0, true}};
  for (const auto& e : expected) {
    uint8_t character = 9;
    uint8_t scanCode = 9;
    keyboardRead(character, scanCode);
    EXPECT_EQ(character, e.character);
    EXPECT_EQ(scanCode, e.scanCode);
    EXPECT_EQ(breakRequested(), e.breaks);  // an empty queue ends the wait as Ctrl-Break does
    // Without this, a break from one row would still be pending when the next row is checked.
    clearBreakRequest();
  }
  fake::typeKeys("xy");
  keyboardDiscard();
  EXPECT_EQ(fake::keysLeft(), 0u);
}

TEST_F(FakeHost, ScreenScrollsAndRecordsWhatAWaitShowed) {
  videoSetCursor(2, 0);
  videoWriteCell('A', 0x1F);
  EXPECT_EQ(fake::cursorColumn(), 2);  // writing a cell leaves the cursor
  videoBell();
  uint8_t character = 0;
  uint8_t scanCode = 0;
  keyboardRead(character, scanCode);  // not flushed yet
  videoFlush();
  keyboardRead(character, scanCode);
  ASSERT_EQ(fake::keyWaits().size(), 2u);
  EXPECT_FALSE(fake::keyWaits()[0].shown);
  EXPECT_TRUE(fake::keyWaits()[1].shown);
  // The text stops short of the cursor's own cell, so the "A" in column 2 is left out and the two
  // blanks before it remain.
  EXPECT_EQ(fake::keyWaits()[1].textBeforeCursor, "  ");
  EXPECT_EQ(fake::keyWaits()[1].bells, 1u);

  videoSetCursor(0, 24);
  videoWriteCell('Z', 0x07);
  videoScrollUp(0x70);
  EXPECT_EQ(fake::rowText(23), "Z");
  EXPECT_EQ(fake::rowText(24), "");
  EXPECT_EQ(fake::attributeAt(79, 24), 0x70);
  const std::vector<std::string> lines = fake::transcript();
  ASSERT_EQ(lines.size(), 26u);  // the row scrolled off, then the whole screen
  EXPECT_EQ(lines[0], "  A");
  EXPECT_EQ(lines[24], "Z");
}

TEST_F(FakeHost, BreakArrivesWhenTheScreenShowsTheText) {
  fake::breakWhenShown("OK");
  videoWriteCell('O', 0x07);
  // Writing a cell does not move the cursor, so it must be set before the second letter.
  videoSetCursor(1, 0);
  videoWriteCell('K', 0x07);
  EXPECT_FALSE(breakRequested());  // not before it is shown
  videoFlush();
  EXPECT_TRUE(breakRequested());
  clearBreakRequest();
  videoFlush();
  EXPECT_FALSE(breakRequested());  // once
}

}  // namespace
