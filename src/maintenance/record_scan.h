// What the host commands share to go through a tag file: records read many at a time, a record
// looked at again by its number, a table of the records seen, a number written in decimal.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "support/recordfile.h"
#include "support/str.h"
#include "support/textfile.h"
#include "tagline/tagfile.h"

namespace morbel {

// Reads up to most whole records from record number first (from 0) on straight into records, by
// the host's reads at a place (platform::readFileAt), which move nothing through its blocks; the
// file's position does not move. Returns how many came: fewer only at the end of the file, where
// an incomplete record is left unread. A failure is noted (the caller checks at once).
size_t readRecordsAt(TagFile& tagFile, uint64_t first, TagRecord* records, size_t most);

// Reads record number (from 0) of the file into record without moving the file's position; a
// record not there in whole fails with 100.
void readRecordAt(TagFile& tagFile, uint64_t number, TagRecord& record);

// A hash of the 64 bytes of a record.
uint64_t recordHash(const TagRecord& record);

// A table of record numbers by their records' hashes, in memory the host gives
// (platform/work_memory.h): 8 bytes a place and 5 places for every 4 records it is made for.
// Each place holds a record number (below 2^40) and 24 bits of its hash; the records themselves
// stay in the file, where a match is looked at again byte for byte.
struct RecordTable {
  uint64_t* places = nullptr;
  uint64_t size = 0;
  // One bit a record after the places, for the caller's marks (records to leave out).
  uint8_t* marks = nullptr;
};

// A table for up to records records, with one mark bit a record; when the host has no room for
// it, the failure (code 8) is noted and the caller checks at once.
void makeRecordTable(RecordTable& table, uint64_t records);

inline void mark(RecordTable& table, uint64_t number) {
  table.marks[number / 8] = static_cast<uint8_t>(table.marks[number / 8] | 1u << (number % 8));
}
inline bool marked(const RecordTable& table, uint64_t number) {
  return (table.marks[number / 8] >> (number % 8) & 1u) != 0;
}

// The number of a record in the table whose bytes equal record's (hash the record's hash),
// looked at in tagFile; else UINT64_MAX, and record's number is entered when enter is set.
uint64_t findOrEnter(RecordTable& table, TagFile& tagFile, const TagRecord& record, uint64_t hash,
                     uint64_t number, bool enter);

// The decimal digits of value.
Str decimal(uint64_t value);

}  // namespace morbel
