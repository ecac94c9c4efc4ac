#include "maintenance/duplicates.h"

#include "maintenance/record_scan.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/stops.h"
#include "support/text.h"
#include "tagline/tagfile.h"

namespace morbel {

namespace {

constexpr uint16_t runRecords = 256;

// Opens the tag file and holds it alone, as an import does.
void openExclusive(TagFile& tagFile, const Str& tagFilePath) {
  openTagFile(tagFile, tagFilePath);
  checkIo();
  lockTagFile(tagFile, platform::LockKind::exclusive);
  checkIo();
}

uint64_t wholeRecords(TagFile& tagFile) {
  const uint64_t count = sizeInBytes(tagFile.records) / tagRecordSize;
  checkIo();
  return count;
}

// Copies the records from number from on, but those that leaveOut marks, to the places from
// number to on, one after the other, and cuts the file after the last one copied; returns where
// that is. Every copy goes to a place at or before the one it comes from, and the places are
// written in order (a second handle writes them, while the first reads ahead): whenever the
// run ends, the file holds each record still to be copied at its own place, and each one copied
// at its new place or, not yet written out, still at its own. A record that stays may then stand
// twice, but none is lost.
template <typename LeaveOut>
uint64_t closeUp(TagFile& tagFile, const Str& tagFilePath, uint64_t from, uint64_t to,
                 LeaveOut leaveOut) {
  TagFile writer;
  openTagFile(writer, tagFilePath);  // the lock is the first handle's, which stays open
  checkIo();
  seekRecord(tagFile, from);
  checkIo();
  seekRecord(writer, to);
  checkIo();
  TagRecord run[runRecords];
  uint64_t number = from;
  uint64_t place = to;
  while (true) {
    const uint16_t count = readRecords(tagFile, run, runRecords);
    checkIo();
    if (count == 0) break;
    for (size_t i = 0; i < count; ++i, ++number) {
      if (leaveOut(number)) continue;
      writeRecord(writer, run[i]);
      checkIo();
      ++place;
    }
    breakTest();
  }
  closeTagFile(writer);
  checkIo();
  seekRecord(tagFile, place);
  checkIo();
  cutRecords(tagFile.records);
  checkIo();
  return place;
}

[[noreturn]] void finish(TagFile& tagFile) {
  closeTagFile(tagFile);
  checkIo();
  endLine();
  checkIo();
  showCursor();
  endRun(0);
}

}  // namespace

// First every record is looked up among those before it (a table of their hashes; a match is
// compared byte for byte with the record in the file) and marked when it repeats one; the file
// is not changed meanwhile. Then the records are closed up from the first one marked on.
void removeDuplicates(const Str& tagFilePath) {
  if (!userMayWrite(tagFilePath)) stopTagFileShared(tagFilePath);
  hideCursor();
  TagFile tagFile;
  openExclusive(tagFile, tagFilePath);
  const uint64_t count = wholeRecords(tagFile);
  RecordTable table;
  makeRecordTable(table, count);
  checkIo();
  TagRecord run[runRecords];
  uint64_t number = 0;
  uint64_t repeated = 0;
  uint64_t firstRepeated = count;
  while (number < count) {
    const uint16_t got = readRecords(tagFile, run, runRecords);
    checkIo();
    if (got == 0) break;
    for (size_t i = 0; i < got && number < count; ++i, ++number) {
      const TagRecord& record = run[i];
      if (findOrEnter(table, tagFile, record, recordHash(record), number, true) == UINT64_MAX) {
        checkIo();
        continue;
      }
      checkIo();
      mark(table, number);
      if (repeated++ == 0) firstRepeated = number;
    }
    breakTest();
  }
  uint64_t kept = count;
  if (repeated != 0) {
    kept = closeUp(tagFile, tagFilePath, firstRepeated, firstRepeated,
                   [&](uint64_t n) { return n < count && marked(table, n); });
  }
  writeChar('\n');
  writeText(decimal(repeated));
  writeText(" duplicate taglines removed, ");
  writeText(decimal(kept));
  writeText(" taglines kept.");
  finish(tagFile);
}

void deleteRecord(uint64_t number, const Str& tagFilePath) {
  if (!userMayWrite(tagFilePath)) stopTagFileShared(tagFilePath);
  hideCursor();
  TagFile tagFile;
  openExclusive(tagFile, tagFilePath);
  const uint64_t count = wholeRecords(tagFile);
  if (number > count) {
    closeTagFile(tagFile);
    checkIo();
    writeChar('\n');
    writeText("There is no tagline number ");
    writeText(decimal(number));
    writeText(" in ");
    writeText(tagFilePath);
    writeText(".");
    endLine();
    checkIo();
    showCursor();
    endRun(1);
  }
  TagRecord record;
  readRecordAt(tagFile, number - 1, record);
  checkIo();
  closeUp(tagFile, tagFilePath, number, number - 1, [](uint64_t) { return false; });
  writeChar('\n');
  writeText("Tagline number ");
  writeText(decimal(number));
  writeText(" deleted: ");
  writeText(recordToTrimmedText(record));
  finish(tagFile);
}

}  // namespace morbel
