// The tag file MORBEL.TAG: fixed 64-byte records back to back, nothing else. A record holds a
// tagline's characters from its first byte on, padded with spaces. The record count is the byte
// size divided by 64; an incomplete last record is never read and is overwritten by the next
// appended record.
#pragma once
#include <stdint.h>

#include "support/str.h"

constexpr uint16_t tagRecordSize = 64;

struct TagRecord {
  uint8_t bytes[tagRecordSize];
};

// The one record buffer shared by the insertion, the import and the export.
extern TagRecord recordBuffer;

// The generator's state: 0 at start, set by seedFromClock, advanced by randomBelow.
extern uint32_t randomSeed;

// The open tag file operations; each is followed by checkIo at its caller.
void openTagFile(const Str& path);    // existing file, read-write, at record 0
void createTagFile(const Str& path);  // created or emptied, read-write, at record 0
int32_t recordCount();                // from the file's length; the position stays
void seekRecord(int32_t record);
void readRecord();   // into recordBuffer; fewer than 64 bytes left fails with 100
void writeRecord();  // from recordBuffer; a short write fails with 101
void closeTagFile();

// A line of at most 64 characters padded with spaces to a record.
TagRecord recordFromLine(const Str& line);
// The 64 bytes of a record as a string of 64 characters, every byte kept.
Str recordToText(const TagRecord& record);

// Seeds from the local time of day: second, hundredths, hour, minute from the high byte down.
void seedFromClock();
// One step of the generator; a number from 0 to n - 1 from the state's high half (0 for n = 0).
uint16_t randomBelow(uint16_t n);
// The record number to draw among count records (one draw of randomBelow below 65,536 records).
int32_t randomRecordNumber(int32_t count);

// One record of the tag file at random, as 64 characters; the file is not changed.
Str pickRandomRecord(const Str& path);
