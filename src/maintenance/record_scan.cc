#include "maintenance/record_scan.h"

#include "platform/file_services.h"
#include "platform/work_memory.h"
#include "support/io_failure.h"

namespace morbel {

namespace {

// The code of a table the host has no room for: DOS's "insufficient memory".
constexpr uint16_t codeNoMemory = 8;

constexpr uint16_t codeReadPastEnd = 100;
constexpr uint64_t numberBits = 40;
constexpr uint64_t numberMask = (uint64_t{1} << numberBits) - 1;

uint64_t word(const uint8_t* bytes) {
  uint64_t value = 0;
  __builtin_memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

size_t readRecordsAt(TagFile& tagFile, uint64_t first, TagRecord* records, size_t most) {
  RecordFile& file = tagFile.records;
  if (ioError() != 0 || !file.open) return 0;
  // The most whole records one read of the host takes (its count is 16 bits): 1,023.
  constexpr size_t piece = UINT16_MAX / tagRecordSize;
  size_t done = 0;
  while (done < most) {
    const size_t asked = (most - done < piece ? most - done : piece) * tagRecordSize;
    uint16_t got = 0;
    const uint16_t code = platform::readFileAt(file.handle, (first + done) * tagRecordSize, records + done,
                                               static_cast<uint16_t>(asked), got);
    if (code != 0) {
      noteIoError(code);
      return 0;
    }
    done += got / tagRecordSize;
    if (got < asked) break;
  }
  return done;
}

void readRecordAt(TagFile& tagFile, uint64_t number, TagRecord& record) {
  RecordFile& file = tagFile.records;
  if (ioError() != 0 || !file.open) return;
  uint16_t got = 0;
  noteIoError(platform::readFileAt(file.handle, number * tagRecordSize, record.bytes, tagRecordSize, got));
  if (got < tagRecordSize) noteIoError(codeReadPastEnd);
}

// Eight words, each mixed in by a multiplication and a shift that brings its high bits down:
// every byte reaches every bit of the result.
uint64_t recordHash(const TagRecord& record) {
  uint64_t hash = 0x9E3779B97F4A7C15u;
  for (size_t i = 0; i < tagRecordSize; i += 8) {
    hash = (hash ^ word(record.bytes + i)) * 0xD6E8FEB86659FD93u;
    hash ^= hash >> 29;
  }
  return hash ^ hash >> 32;
}

void makeRecordTable(RecordTable& table, uint64_t records) {
  uint8_t* region = nullptr;
  table.size = records + records / 4 + 16;
  const uint64_t placeBytes = table.size * sizeof(uint64_t);
  if (records < numberMask) {
    region = static_cast<uint8_t*>(platform::workMemory(placeBytes + records / 8 + 1));
  }
  table.places = reinterpret_cast<uint64_t*>(region);
  table.marks = region == nullptr ? nullptr : region + placeBytes;
  if (region == nullptr) noteIoError(codeNoMemory);
}

// A place holds the record number plus 1 (0 is an empty place) and the hash's top 24 bits. The
// search starts where the hash's high half falls in the table and goes on place by place.
uint64_t findOrEnter(RecordTable& table, TagFile& tagFile, const TagRecord& record, uint64_t hash,
                     uint64_t number, bool enter) {
  const uint64_t tag = hash >> numberBits << numberBits;
  uint64_t place = hash % table.size;
  while (true) {
    const uint64_t held = table.places[place];
    if (held == 0) break;
    if ((held & ~numberMask) == tag) {
      const uint64_t found = (held & numberMask) - 1;
      TagRecord seen;
      readRecordAt(tagFile, found, seen);
      if (ioError() != 0) return UINT64_MAX;
      if (__builtin_memcmp(seen.bytes, record.bytes, tagRecordSize) == 0) return found;
    }
    if (++place == table.size) place = 0;
  }
  if (enter) table.places[place] = tag | ((number + 1) & numberMask);
  return UINT64_MAX;
}

Str decimal(uint64_t value) {
  uint8_t digits[20];
  size_t count = 0;
  do {
    digits[count++] = static_cast<uint8_t>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  Str text;
  while (count > 0) text.append(digits[--count]);
  return text;
}

}  // namespace morbel
