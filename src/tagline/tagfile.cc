#include "tagline/tagfile.h"

#include "platform/clock.h"
#include "support/files.h"

TagRecord recordBuffer;
uint32_t randomSeed = 0;

namespace {

RecordFile tagFile;

constexpr uint32_t multiplier = 0x08088405;

uint32_t step() {
  randomSeed = randomSeed * multiplier + 1;
  return randomSeed;
}

}  // namespace

void openTagFile(const Str& path) { openExisting(tagFile, path, tagRecordSize); }
void createTagFile(const Str& path) { openCreate(tagFile, path, tagRecordSize); }
int32_t recordCount() { return sizeInRecords(tagFile); }
void seekRecord(int32_t record) { seek(tagFile, record); }
void readRecord() { read(tagFile, recordBuffer.bytes); }
void writeRecord() { write(tagFile, recordBuffer.bytes); }
void closeTagFile() { close(tagFile); }

TagRecord recordFromLine(const Str& line) {
  TagRecord record;
  for (uint16_t i = 0; i < tagRecordSize; ++i) record.bytes[i] = i < line.length ? line[i] : ' ';
  return record;
}

Str recordToText(const TagRecord& record) { return Str::fromBytes(record.bytes, tagRecordSize); }

void seedFromClock() {
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint8_t hundredths = 0;
  platform::timeOfDay(hour, minute, second, hundredths);
  randomSeed = static_cast<uint32_t>(second) << 24 | static_cast<uint32_t>(hundredths) << 16 |
               static_cast<uint32_t>(hour) << 8 | minute;
}

uint16_t randomBelow(uint16_t n) {
  uint16_t high = static_cast<uint16_t>(step() >> 16);
  if (n == 0) return 0;
  return static_cast<uint16_t>(high % n);
}

// Below 65,536 records one draw of the 16-bit range picks the record. A larger file could not be
// reached beyond its first (count mod 65,536) records that way, so there two steps give 32 bits,
// high halves only, reduced modulo the count: every record can be drawn, with chances that differ
// by less than count / 2^32 (under 2% even for a 4 GiB file), and still without reading the file.
int32_t randomRecordNumber(int32_t count) {
  if (count < 0x10000) return randomBelow(static_cast<uint16_t>(count));
  uint32_t high = step() >> 16;
  uint32_t low = step() >> 16;
  return static_cast<int32_t>((high << 16 | low) % static_cast<uint32_t>(count));
}

Str pickRandomRecord(const Str& path) {
  openTagFile(path);
  checkIo();
  seedFromClock();
  int32_t count = recordCount();
  checkIo();
  seekRecord(randomRecordNumber(count));
  checkIo();
  readRecord();
  checkIo();
  closeTagFile();
  checkIo();
  return recordToText(recordBuffer);
}
