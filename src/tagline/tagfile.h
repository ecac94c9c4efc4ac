// The tag file MORBEL.TAG: fixed 64-byte records back to back, nothing else. A record holds a
// tagline's characters from its first byte on, padded with spaces. The record count is the byte
// size divided by 64; an incomplete last record is never read and is overwritten by the next
// appended record.
#pragma once
#include <stdint.h>

#include "support/recordfile.h"
#include "support/str.h"

namespace morbel {

constexpr uint16_t tagRecordSize = 64;

struct TagRecord {
  uint8_t bytes[tagRecordSize];
};

// The tag file while a branch has it open: a record file of 64-byte records.
struct TagFile {
  RecordFile records;
};

// The open tag file operations; each is followed by checkIo at its caller.
// An existing file at record 0: read-write, or, for a run that only reads it, with the host's
// access for reading (platform::readingAccess).
void openTagFile(TagFile& tagFile, const Str& path);
void openTagFileToRead(TagFile& tagFile, const Str& path);
void createTagFile(TagFile& tagFile, const Str& path);  // created or emptied, read-write, at record 0
// A tag file that is not there, created read-write: false, with nothing noted, when one is there
// now.
bool createNewTagFile(TagFile& tagFile, const Str& path);
uint64_t recordCount(TagFile& tagFile);                 // from the file's length; the position stays
void seekRecord(TagFile& tagFile, uint64_t record);
// Fewer than 64 bytes left fails with 100.
void readRecord(TagFile& tagFile, TagRecord& record);
// Up to most records in one read of the host (most within platform::recordRunSize); returns how
// many whole records came, fewer at the end of the file or before a failure, which is noted.
uint16_t readRecords(TagFile& tagFile, TagRecord* records, uint16_t most);
// A short write fails with 101.
void writeRecord(TagFile& tagFile, const TagRecord& record);
// The count records in one write of the host (count within platform::recordRunSize); a short
// write fails with 101.
void writeRecords(TagFile& tagFile, const TagRecord* records, uint16_t count);
void closeTagFile(TagFile& tagFile);
// Holds the open tag file against other runs until it is closed: shared while it is only read,
// exclusive while it is written. Waits while another run holds it in a way that conflicts.
void lockTagFile(TagFile& tagFile, platform::LockKind kind);
// Removes every record: the file is cut at its start.
void emptyTagFile(TagFile& tagFile);

// A line of at most 64 characters padded with spaces to a record.
TagRecord recordFromLine(const Str& line);
// The 64 bytes of a record as a string of 64 characters, every byte kept.
Str recordToText(const TagRecord& record);
// The record's text without its trailing spaces: the line the export writes for it.
Str recordToTrimmedText(const TagRecord& record);

// The generator's state from the local time of day: second, hundredths, hour, minute from the
// high byte down.
uint32_t seedFromClock();
// One step of the generator on randomSeed; a number from 0 to n - 1 from the new state's high
// half (0 for n = 0).
uint16_t randomBelow(uint32_t& randomSeed, uint16_t n);
// The record number to draw among count records: one draw of randomBelow below 65,536 records,
// the high halves of two steps joined below 2^32 records, of four steps beyond.
uint64_t randomRecordNumber(uint32_t& randomSeed, uint64_t count);

// Reads one record of the tag file at random into recordBuffer; the file is not changed.
void pickRandomRecord(const Str& tagFilePath, TagRecord& recordBuffer);

}  // namespace morbel
