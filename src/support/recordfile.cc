/*
 * Turns record numbers and counts into byte offsets and sizes, and passes them straight to the
 * host. An operation goes ahead only with an open file and no failure pending, so a caller may run
 * several in a row and check once they are done, as long as it does not use their results before.
 * The three ways of opening share one routine, which also resets the remembered size.
 */
#include "support/recordfile.h"

#include "support/io_failure.h"
#include "support/wide_division.h"

namespace morbel {

namespace {

// These codes serve where the host may report none itself: a short read, a short write, and an
// offset refused before the host is asked.
constexpr uint16_t codeReadPastEnd = 100;
constexpr uint16_t codeDiskFull = 101;
constexpr uint16_t codeSeekError = 25;

// True when an operation on the file is to be carried out: open, and no failure pending.
bool usable(const RecordFile& file) { return ioError() == 0 && file.open; }

void openAs(RecordFile& file, const Str& name, uint16_t recordSize, OpenMode how) {
  if (ioError() != 0) return;
  file.recordSize = recordSize;
  // Both are reset because the count depends on the record size: 384 bytes are 6 records of 64 but
  // 384 records of 1.
  file.sizeSeen = 0;
  file.recordsSeen = 0;
  file.open = openNamed(name, how, file.name, file.handle);
}

}  // namespace

void openRecords(RecordFile& file, const Str& name, uint16_t recordSize, platform::Access access) {
  openAs(file, name, recordSize,
         access == platform::Access::readOnly ? OpenMode::readOnly : OpenMode::readWrite);
}

void createRecords(RecordFile& file, const Str& name, uint16_t recordSize) {
  openAs(file, name, recordSize, OpenMode::create);
}

bool createNewRecords(RecordFile& file, const Str& name, uint16_t recordSize) {
  openAs(file, name, recordSize, OpenMode::createNew);
  // False needs both no open file and no code, which leaves a name already taken. After true the
  // caller still has to check for a failure.
  return file.open || ioError() != 0;
}

uint64_t sizeInBytes(RecordFile& file) {
  if (!usable(file)) return 0;
  uint64_t size = 0;
  const uint16_t code = platform::fileSize(file.handle, size);
  if (code == 0) return size;
  noteIoError(code);
  return 0;
}

uint64_t sizeInRecords(RecordFile& file) {
  const uint64_t size = sizeInBytes(file);
  // A failed size query arrives here as 0 and sets the count to 0 too; the next good answer
  // differs and is divided afresh.
  if (size != file.sizeSeen) {
    file.sizeSeen = size;
    uint64_t rest = 0;
    file.recordsSeen = wideQuotient(size, file.recordSize, rest);
  }
  return file.recordsSeen;
}

void moveToRecord(RecordFile& file, uint64_t record) {
  if (!usable(file)) return;
  // The offset is looked at before it is worked out: one that needs more than 63 bits is no
  // place of a file, and is never handed to the host cut short.
  constexpr uint64_t largestOffset = INT64_MAX;
  // Dividing the limit keeps the test itself from wrapping. With 64-byte records the greatest
  // number accepted is 2^57 - 1, at offset 2^63 - 64.
  uint64_t rest = 0;
  if (record > wideQuotient(largestOffset, file.recordSize, rest)) {
    noteIoError(codeSeekError);
    return;
  }
  const uint64_t offset = record * file.recordSize;
  uint64_t position = 0;
  noteIoError(platform::seekFile(file.handle, static_cast<int64_t>(offset), platform::SeekOrigin::start, position));
}

uint16_t readRecordRun(RecordFile& file, void* bytes, uint16_t most) {
  if (!usable(file)) return 0;
  uint16_t got = 0;
  // The caller keeps the product below 65536: 1023 records of 64 bytes fit, 1024 would become 0.
  noteIoError(platform::readFile(file.handle, bytes, static_cast<uint16_t>(most * file.recordSize), got));
  return static_cast<uint16_t>(got / file.recordSize);
}

void readRecordBytes(RecordFile& file, void* bytes) {
  // A read skipped for a closed file or a pending code also returns 0, so usable is asked first to
  // keep that from counting as the end of the file.
  if (usable(file) && readRecordRun(file, bytes, 1) == 0) noteIoError(codeReadPastEnd);
}

void writeRecordBytes(RecordFile& file, const void* bytes) { writeRecordRun(file, bytes, 1); }

void writeRecordRun(RecordFile& file, const void* bytes, uint16_t count) {
  // A count of 0 must not reach the host, where a write of 0 bytes cuts the file at the position.
  if (!usable(file) || count == 0) return;
  const uint16_t size = static_cast<uint16_t>(count * file.recordSize);
  uint16_t written = 0;
  if (const uint16_t code = platform::writeFile(file.handle, bytes, size, written); code != 0)
    noteIoError(code);
  if (written < size) noteIoError(codeDiskFull);
}

void lockRecords(RecordFile& file, platform::LockKind kind) {
  if (!usable(file)) return;
  lockHandle(file.handle, kind, file.name);
}

void cutRecords(RecordFile& file) {
  if (!usable(file)) return;
  const uint8_t nothing = 0;
  uint16_t written = 0;
  noteIoError(platform::writeFile(file.handle, &nothing, 0, written));  // a write of 0 bytes cuts
}

void closeRecords(RecordFile& file) {
  if (!usable(file)) return;
  closeHandle(file.handle);
  file.open = false;
}

}  // namespace morbel
