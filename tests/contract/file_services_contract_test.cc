// The file services of the seam, one table of cases run against every host that runs
// in-process (the suite is built into the Linux and Windows hosts' unit tests and the in-memory
// host's run tests): what a name opens, creates, is there as, its attributes, the devices, and
// what reads, writes and seeks do. Rules that one host keeps apart are the host's own tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_services.h"
#include "tests/contract/contract_host.h"

namespace {

using platform::Access;
using platform::FileHandle;

// C:\WORK holds MSGTMP ("body"), the read-only RO.TXT ("keep") and the directory SUB.
class MORBEL_CONTRACT_SUITE_NAME(MORBEL_CONTRACT_HOST) : public ::testing::Test {
 protected:
  void SetUp() override {
    contract::setUpMachine();
    contract::makeFile("WORK\\MSGTMP", "body");
    contract::makeFile("WORK\\RO.TXT", "keep");
    contract::makeReadOnly("WORK\\RO.TXT");
    contract::makeDirectory("WORK\\SUB");
  }
  void TearDown() override { contract::tearDownMachine(); }

  static uint16_t openCode(const char* name, Access access) {
    FileHandle handle = 0;
    const uint16_t code = platform::openFile(name, access, handle);
    if (code == 0) {
      EXPECT_EQ(platform::closeFile(handle), 0) << name;
    }
    return code;
  }
  static uint16_t createCode(const char* name) {
    FileHandle handle = 0;
    const uint16_t code = platform::createFile(name, handle);
    if (code == 0) {
      EXPECT_EQ(platform::closeFile(handle), 0) << name;
    }
    return code;
  }
  static bool present(const char* name, Access access) {
    bool there = false;
    EXPECT_EQ(platform::testFile(name, access, there), 0) << name;
    return there;
  }
};

// Each host's cases under a name of its own: FileServicesContractOnLinux, ...OnWindows,
// ...InMemory.
#define CONTRACT MORBEL_CONTRACT_SUITE_NAME(MORBEL_CONTRACT_HOST)

TEST_F(CONTRACT, NamesOpenAndAreThereByTheirRules) {
  constexpr uint8_t file = platform::attributeArchive;
  const struct {
    const char* name;
    uint16_t readOnly;   // the code of an open for reading
    uint16_t readWrite;  // of an open for reading and writing
    uint16_t attributesCode;
    uint8_t attributes;
  } cases[] = {
      {"MSGTMP", 0, 0, 0, file},
      {"msgtmp", 0, 0, 0, file},  // DOS names know no case
      {"C:\\WORK\\MSGTMP.", 0, 0, 0, file},
      {"c:/work/./msgtmp", 0, 0, 0, file},
      {"\\..\\..\\WORK\\MSGTMP", 0, 0, 0, file},  // ".." never rises above the root
      {"RO.TXT", 0, 5, 0, file | platform::attributeReadOnly},
      {"SUB", 5, 5, 0, platform::attributeDirectory},
      {"MISSING", 2, 2, 2, 0},
      {"MS?TMP", 2, 2, 2, 0},  // no DOS name holds the character
      {"\\NODIR\\MSGTMP", 3, 3, 3, 0},
      {"MSGTMP\\X", 3, 3, 3, 0},  // a file on the way
      {"MSGTMP\\", 3, 3, 3, 0},   // a file named as a directory
      {"MISSING\\", 3, 3, 3, 0},  // a missing directory: the path is not found
      {"Q:MSGTMP", 3, 3, 3, 0},   // no drive Q:
      {"NUL", 0, 0, 0, 0},
      {"Con.Txt", 0, 0, 0, 0},  // a device whatever its extension
      {"\\NODIR\\NUL", 3, 3, 3, 0},
      {"PRN", 5, 5, 5, 0},  // a device these hosts lack
  };
  for (const auto& c : cases) {
    EXPECT_EQ(openCode(c.name, Access::readOnly), c.readOnly) << c.name;
    EXPECT_EQ(openCode(c.name, Access::readWrite), c.readWrite) << c.name;
    uint8_t attributes = 0xFF;
    EXPECT_EQ(platform::fileAttributes(c.name, attributes), c.attributesCode) << c.name;
    if (c.attributesCode == 0) {
      EXPECT_EQ(attributes, c.attributes) << c.name;
    }
    // There for reading and writing at once (the tag file) when it opens so; for reading, or a
    // write that may fail, by the host's rule.
    EXPECT_EQ(present(c.name, Access::readWrite), c.readWrite == 0) << c.name;
    const bool byHostRule = c.readOnly == 0;
    const bool dosRule = c.readWrite == 0;
    for (const Access access : {Access::readOnly, Access::write}) {
      EXPECT_EQ(present(c.name, access), contract::dosRules() ? dosRule : byHostRule) << c.name;
    }
  }
  EXPECT_FALSE(present("", Access::readOnly));
}

TEST_F(CONTRACT, CreateMakesOrEmptiesAndRefusesWhatDosRefuses) {
  const struct {
    const char* name;
    uint16_t code;
  } cases[] = {
      {"RO.TXT", 5}, {"SUB", 5}, {"\\NODIR\\NEW.TXT", 3}, {"NEW?.TXT", 3}, {"PRN.TXT", 5},
      {"NUL", 0}, {"NEW.TXT\\", 3},  // a directory that is not there
  };
  for (const auto& c : cases) EXPECT_EQ(createCode(c.name), c.code) << c.name;
  EXPECT_EQ(contract::fileBytes("WORK\\RO.TXT"), "keep");
  EXPECT_FALSE(contract::fileThere("WORK\\NUL"));
  EXPECT_FALSE(contract::fileThere("WORK\\NEW.TXT"));
  EXPECT_EQ(createCode("msgtmp"), 0);  // an existing file is emptied, not made anew
  EXPECT_EQ(contract::fileBytes("WORK\\MSGTMP"), "");
  EXPECT_EQ(createCode("SUB\\NEW.TXT"), 0);
  EXPECT_TRUE(contract::fileThere("WORK\\SUB\\NEW.TXT"));
}

TEST_F(CONTRACT, ReadWriteSeekCutAndSameFile) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readWrite, handle), 0);
  uint16_t transferred = 0;
  uint64_t position = 99;
  ASSERT_EQ(platform::seekFile(handle, 0, platform::SeekOrigin::end, position), 0);
  EXPECT_EQ(position, 4u);
  ASSERT_EQ(platform::writeFile(handle, " and more", 9, transferred), 0);
  EXPECT_EQ(transferred, 9);
  uint64_t size = 0;
  ASSERT_EQ(platform::fileSize(handle, size), 0);
  EXPECT_EQ(size, 13u);
  ASSERT_EQ(platform::seekFile(handle, 2, platform::SeekOrigin::start, position), 0);
  char buffer[16] = {};
  ASSERT_EQ(platform::readFile(handle, buffer, 3, transferred), 0);
  EXPECT_EQ(std::string(buffer, transferred), "dy ");
  ASSERT_EQ(platform::writeFile(handle, "", 0, transferred), 0);  // a write of nothing cuts
  ASSERT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contract::fileBytes("WORK\\MSGTMP"), "body ");

  // A handle opened for reading takes no writes.
  ASSERT_EQ(platform::openFile("RO.TXT", Access::readOnly, handle), 0);
  EXPECT_NE(platform::writeFile(handle, "x", 1, transferred), 0);
  EXPECT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contract::fileBytes("WORK\\RO.TXT"), "keep");

  EXPECT_TRUE(platform::sameFile("MSGTMP", "C:\\WORK\\msgtmp"));
  EXPECT_TRUE(platform::sameFile("NUL", "\\nul.txt"));
  EXPECT_FALSE(platform::sameFile("MSGTMP", "RO.TXT"));
  EXPECT_FALSE(platform::sameFile("MISSING", "MISSING"));

  char directory[65];
  EXPECT_EQ(platform::currentDrive(), 2);
  ASSERT_EQ(platform::currentDirectory(0, directory), 0);
  EXPECT_STREQ(directory, "WORK");
  EXPECT_EQ(platform::currentDirectory(17, directory), 15);  // Q: does not exist
}

// A read at a place sees what was written just before (a host may hold the second of two writes
// back), and the handle's own reads and writes go on where they were.
TEST_F(CONTRACT, ReadAtAPlaceLeavesTheHandleWhereItWas) {
  FileHandle handle = 0;
  ASSERT_EQ(platform::openFile("MSGTMP", Access::readWrite, handle), 0);
  uint16_t transferred = 0;
  uint64_t position = 0;
  ASSERT_EQ(platform::seekFile(handle, 0, platform::SeekOrigin::end, position), 0);
  ASSERT_EQ(platform::writeFile(handle, " and", 4, transferred), 0);
  ASSERT_EQ(platform::writeFile(handle, " more", 5, transferred), 0);
  char buffer[16] = {};
  const struct {
    uint64_t at;
    uint16_t count;
    std::string bytes;
  } reads[] = {{5, 3, "and"}, {0, 4, "body"}, {9, 16, "more"}, {13, 4, ""}, {100, 4, ""}};
  for (const auto& r : reads) {
    ASSERT_EQ(platform::readFileAt(handle, r.at, buffer, r.count, transferred), 0) << r.at;
    EXPECT_EQ(std::string(buffer, transferred), r.bytes) << r.at;
  }
  ASSERT_EQ(platform::writeFile(handle, "!", 1, transferred), 0);
  ASSERT_EQ(platform::seekFile(handle, 2, platform::SeekOrigin::start, position), 0);
  ASSERT_EQ(platform::readFile(handle, buffer, 3, transferred), 0);
  EXPECT_EQ(std::string(buffer, transferred), "dy ");
  ASSERT_EQ(platform::readFileAt(handle, 0, buffer, 2, transferred), 0);
  EXPECT_EQ(std::string(buffer, transferred), "bo");
  ASSERT_EQ(platform::readFile(handle, buffer, 3, transferred), 0);
  EXPECT_EQ(std::string(buffer, transferred), "and");
  ASSERT_EQ(platform::closeFile(handle), 0);
  EXPECT_EQ(contract::fileBytes("WORK\\MSGTMP"), "body and more!");
}

// Reads at places taken while the handle has read ahead (a host may hold the rest of the file
// for it), and then each thing that goes by the handle's own position: a read to the end, a
// seek, a write, a cut. Each goes on after the two bytes the handle read, as if nothing had been
// read elsewhere.
TEST_F(CONTRACT, WhatGoesByThePositionAfterReadsAtPlacesGoesOnWhereTheHandleWas) {
  enum class Then : uint8_t { read, seek, write, cut };
  const struct {
    Then then;
    std::string read;   // read: the bytes that come
    std::string bytes;  // the file after the close
  } cases[] = {
      {Then::read, "23456789", "0123456789"},
      {Then::seek, "", "0123456789"},
      {Then::write, "", "01XY456789"},
      {Then::cut, "", "01"},
  };
  for (const auto& c : cases) {
    contract::makeFile("WORK\\DIGITS", "0123456789");
    FileHandle handle = 0;
    ASSERT_EQ(platform::openFile("DIGITS", Access::readWrite, handle), 0);
    char buffer[16] = {};
    uint16_t transferred = 0;
    ASSERT_EQ(platform::readFile(handle, buffer, 1, transferred), 0);
    ASSERT_EQ(platform::readFile(handle, buffer, 1, transferred), 0);
    for (const uint64_t at : {7u, 3u}) {
      ASSERT_EQ(platform::readFileAt(handle, at, buffer, 2, transferred), 0);
      EXPECT_EQ(std::string(buffer, transferred), std::to_string(at) + std::to_string(at + 1));
    }
    uint64_t position = 0;
    switch (c.then) {
      case Then::read:
        ASSERT_EQ(platform::readFile(handle, buffer, sizeof buffer, transferred), 0);
        EXPECT_EQ(std::string(buffer, transferred), c.read);
        break;
      case Then::seek:
        ASSERT_EQ(platform::seekFile(handle, 0, platform::SeekOrigin::current, position), 0);
        EXPECT_EQ(position, 2u);
        break;
      case Then::write:
        ASSERT_EQ(platform::writeFile(handle, "XY", 2, transferred), 0);
        break;
      case Then::cut:
        ASSERT_EQ(platform::writeFile(handle, "", 0, transferred), 0);
        break;
    }
    ASSERT_EQ(platform::closeFile(handle), 0);
    EXPECT_EQ(contract::fileBytes("WORK\\DIGITS"), c.bytes) << static_cast<int>(c.then);
  }
}

}  // namespace
