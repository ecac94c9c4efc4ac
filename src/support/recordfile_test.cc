// Record files, on the in-memory host: the DOS machine the core sees.
#include "support/recordfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/fake/fake_host.h"
#include "support/io_failure.h"

namespace morbel {
namespace {

namespace fake = platform::fake;

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fake::reset(); }
};

TEST_F(RecordFileTest, SizesReadsAndWrites) {
  fake::writeFile("C:\\R", std::string(130, 'r'));
  RecordFile file;
  openRecords(file, "R", 64);
  EXPECT_EQ(sizeInRecords(file), 2u);
  uint8_t record[64];
  moveToRecord(file, 1);
  readRecordBytes(file, record);
  EXPECT_EQ(ioError(), 0);
  readRecordBytes(file, record);  // record 2 holds 2 bytes only
  EXPECT_EQ(takeIoError(), 100);
  moveToRecord(file, 5);  // beyond the end: accepted, and a write extends the file
  std::memset(record, 'w', sizeof record);
  writeRecordBytes(file, record);
  EXPECT_EQ(sizeInRecords(file), 6u);
  closeRecords(file);
  EXPECT_EQ(ioError(), 0);
  EXPECT_EQ(fake::fileBytes("C:\\R").size(), 384u);

  RecordFile bytes;
  openRecords(bytes, "R", 1);
  EXPECT_EQ(sizeInRecords(bytes), 384u);
  closeRecords(bytes);

  fake::setReadOnly("C:\\R");
  openRecords(file, "R", 64);
  EXPECT_EQ(takeIoError(), 5);
  createRecords(file, "R", 64);
  EXPECT_EQ(takeIoError(), 5);
}

}  // namespace
}  // namespace morbel
