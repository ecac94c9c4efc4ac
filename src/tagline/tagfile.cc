#include "tagline/tagfile.h"

#include "support/text.h"

#include "platform/clock.h"
#include "support/io_failure.h"
#include "support/wide_division.h"

namespace morbel {

namespace {

constexpr uint32_t multiplier = 0x08088405;

uint32_t step(uint32_t& randomSeed) {
  randomSeed = randomSeed * multiplier + 1;
  return randomSeed;
}

}  // namespace

void openTagFile(TagFile& tagFile, const Str& path) { openRecords(tagFile.records, path, tagRecordSize); }
void openTagFileToRead(TagFile& tagFile, const Str& path) {
  openRecords(tagFile.records, path, tagRecordSize, platform::readingAccess());
}
void createTagFile(TagFile& tagFile, const Str& path) { createRecords(tagFile.records, path, tagRecordSize); }
bool createNewTagFile(TagFile& tagFile, const Str& path) {
  return createNewRecords(tagFile.records, path, tagRecordSize);
}
uint64_t recordCount(TagFile& tagFile) { return sizeInRecords(tagFile.records); }
void seekRecord(TagFile& tagFile, uint64_t record) { moveToRecord(tagFile.records, record); }
void readRecord(TagFile& tagFile, TagRecord& record) { readRecordBytes(tagFile.records, record.bytes); }
uint16_t readRecords(TagFile& tagFile, TagRecord* records, uint16_t most) {
  return readRecordRun(tagFile.records, records, most);
}
void writeRecord(TagFile& tagFile, const TagRecord& record) { writeRecordBytes(tagFile.records, record.bytes); }
void writeRecords(TagFile& tagFile, const TagRecord* records, uint16_t count) {
  writeRecordRun(tagFile.records, records, count);
}
void closeTagFile(TagFile& tagFile) { closeRecords(tagFile.records); }
void lockTagFile(TagFile& tagFile, platform::LockKind kind) { lockRecords(tagFile.records, kind); }

void emptyTagFile(TagFile& tagFile) {
  seekRecord(tagFile, 0);
  cutRecords(tagFile.records);
}

// Every byte of the record is taken from the line or is a space, a fixed 64 of them: built so,
// the record needs no call to copy a length known only at run time, which an import pays once a
// line.
TagRecord recordFromLine(const Str& line) {
  static_assert(Str::capacity >= tagRecordSize);
  TagRecord record;
  for (uint8_t i = 0; i < tagRecordSize; ++i)
    record.bytes[i] = i < line.length ? line.chars[i] : static_cast<uint8_t>(' ');
  return record;
}

Str recordToText(const TagRecord& record) { return Str::fromBytes(record.bytes, tagRecordSize); }

// The spaces are looked for in the record itself, and only the characters kept are copied.
Str recordToTrimmedText(const TagRecord& record) {
  return Str::fromBytes(record.bytes, lengthWithoutTrailingSpaces(record.bytes, tagRecordSize));
}

uint32_t seedFromClock() {
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint8_t hundredths = 0;
  platform::timeOfDay(hour, minute, second, hundredths);
  return static_cast<uint32_t>(second) << 24 | static_cast<uint32_t>(hundredths) << 16 |
         static_cast<uint32_t>(hour) << 8 | minute;
}

uint16_t randomBelow(uint32_t& randomSeed, uint16_t n) {
  uint16_t high = static_cast<uint16_t>(step(randomSeed) >> 16);
  if (n == 0) return 0;
  return static_cast<uint16_t>(high % n);
}

// Below 65,536 records one draw of the 16-bit range picks the record. A larger file could not be
// reached beyond its first (count mod 65,536) records that way, so there the high halves of two
// steps give 32 bits, and from 2^32 records on those of four steps give 64, reduced modulo the
// count: every record can be drawn, with chances that differ by less than count / 2^32 (under 2%
// even for a 4 GiB file), or count / 2^64 beyond, and still without reading the file.
uint64_t randomRecordNumber(uint32_t& randomSeed, uint64_t count) {
  if (count < 0x10000) return randomBelow(randomSeed, static_cast<uint16_t>(count));
  uint64_t drawn = 0;
  const int steps = count >> 32 == 0 ? 2 : 4;
  for (int i = 0; i < steps; ++i) drawn = drawn << 16 | step(randomSeed) >> 16;
  if (steps == 2) return static_cast<uint32_t>(drawn) % static_cast<uint32_t>(count);
  uint64_t record = 0;
  wideQuotient(drawn, count, record);
  return record;
}

// Every run seeds afresh, just before its one draw. The count and the record are read under a
// shared lock, so that an import that overwrites the file is never seen half done.
void pickRandomRecord(const Str& tagFilePath, TagRecord& recordBuffer) {
  TagFile tagFile;
  openTagFileToRead(tagFile, tagFilePath);
  checkIo();
  lockTagFile(tagFile, platform::LockKind::shared);
  checkIo();
  uint32_t randomSeed = seedFromClock();
  const uint64_t count = recordCount(tagFile);
  checkIo();
  seekRecord(tagFile, randomRecordNumber(randomSeed, count));
  checkIo();
  readRecord(tagFile, recordBuffer);
  checkIo();
  closeTagFile(tagFile);
  checkIo();
}

}  // namespace morbel
