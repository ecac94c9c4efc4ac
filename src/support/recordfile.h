// Record files: files of fixed-size records, each read or written straight through the host,
// without a buffer.
//
// Every operation notes a failure through io_failure.h and returns nothing; the caller checks at
// once. While a code is pending every operation does nothing. Names are cut to 79 characters;
// the empty name stands for standard input (openRecords) or standard output (createRecords).
#pragma once
#include <stdint.h>

#include "platform/file_services.h"
#include "support/file_handles.h"
#include "support/str.h"

namespace morbel {

struct RecordFile {
  FileName name = {};
  bool open = false;
  platform::FileHandle handle = 0;
  uint16_t recordSize = 1;
  // The size last seen and its count of records: the count is asked for after every record of
  // an export, and the size seldom changes.
  uint64_t sizeSeen = 0;
  uint64_t recordsSeen = 0;
};

// Opens an existing file for reading and writing, or with the access given.
void openRecords(RecordFile& file, const Str& name, uint16_t recordSize,
                 platform::Access access = platform::Access::readWrite);
// Creates the file, or empties an existing one, for reading and writing.
void createRecords(RecordFile& file, const Str& name, uint16_t recordSize);
// Creates a file that is not there, for reading and writing: false, with nothing noted, when an
// entry of the name is there now; true otherwise, any failure noted.
bool createNewRecords(RecordFile& file, const Str& name, uint16_t recordSize);
// The byte size divided by the record size, in 64 bits as the host's sizes are; the position
// does not change.
uint64_t sizeInRecords(RecordFile& file);
// The byte size; the position does not change.
uint64_t sizeInBytes(RecordFile& file);
// Positions at record number times the record size. A position beyond what the host's files can
// hold (or beyond 64 bits) fails, with 25 (seek error) where the host has no code of its own.
void moveToRecord(RecordFile& file, uint64_t record);
// Reads one record into bytes and advances; fewer bytes than a record fails with 100.
void readRecordBytes(RecordFile& file, void* bytes);
// Reads up to most records into bytes, one read of the host (most times the record size within
// its 16-bit count), and advances; returns how many whole records came. Fewer than most came at
// the end of the file, or before a failure, which is noted: the caller takes the records that
// came and then checks.
uint16_t readRecordRun(RecordFile& file, void* bytes, uint16_t most);
// Writes one record from bytes and advances; fewer bytes written fails with 101.
void writeRecordBytes(RecordFile& file, const void* bytes);
// Writes count records from bytes back to back in one write of the host (count times the record
// size within its 16-bit count) and advances; fewer bytes written fails with 101.
void writeRecordRun(RecordFile& file, const void* bytes, uint16_t count);
// Locks the whole file against other runs until it is closed (platform::lockFile), waiting while
// another run holds a lock that conflicts.
void lockRecords(RecordFile& file, platform::LockKind kind);
// Cuts the file at the current position: what lies beyond it is removed.
void cutRecords(RecordFile& file);
void closeRecords(RecordFile& file);

}  // namespace morbel
