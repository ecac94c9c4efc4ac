// The file layer: line-oriented text files and fixed-size record files, and the one way a failed
// file operation ends the run.
//
// File operations return nothing: a failing operation stores its DOS code in ioError, and the
// caller calls checkIo at once. While a code is pending every file operation does nothing (a line
// read then is empty). Names are cut to 79 characters; the empty name stands for standard input
// (opened for reading) or standard output (opened for writing).
#pragma once
#include <stdint.h>

#include "platform/file_services.h"
#include "support/str.h"

// The pending failure code; 0 when none.
extern uint16_t ioError;

// Ends the run through ioFailureStop when a failure is pending. The report names the place of
// the call, so every check site is told apart.
void checkIo();

// Returns the pending code and clears it.
uint16_t takeIoError();

// Writes out the console, reports "Runtime error NNN at XXXX:XXXX." on standard output and ends
// the run with the code as exit status. where is the place of the failing check.
[[noreturn]] void ioFailureStop(uint16_t code, const void* where);

enum class FileMode : uint8_t { closed, reading, writing };

struct TextFile {
  char name[80] = {};
  FileMode mode = FileMode::closed;
  platform::FileHandle handle = 0;
  uint8_t buffer[128] = {};
  uint8_t position = 0;  // next character in buffer
  uint8_t count = 0;     // valid characters in buffer when reading
  bool device = false;   // a character device: written out after every statement
  bool console = false;  // the console device: read and written through the console
  bool physicalEnd = false;
};

// Opens an existing file for reading only.
void openRead(TextFile& file, const Str& name);
// Creates the file, or empties an existing one, for writing.
void openCreate(TextFile& file, const Str& name);
// Opens an existing file for reading and writing and places the write position at its end, cut
// before the first Ctrl-Z of its last 128 bytes. A missing file is a failure.
void openAppend(TextFile& file, const Str& name);

// The next line, at most maximum characters; a line ends at CR LF or a lone CR, a Ctrl-Z ends the
// text. The rest of a longer line is passed over.
Str readLine(TextFile& file, uint8_t maximum);
// True when no more text can be read: the physical end, or a Ctrl-Z next.
bool atEnd(TextFile& file);

void writeString(TextFile& file, const Str& text);
// The text followed by CR LF.
void writeLine(TextFile& file, const Str& text);

// Writes out what the buffer holds and closes the file (never a standard handle).
void close(TextFile& file);

struct RecordFile {
  char name[80] = {};
  bool open = false;
  platform::FileHandle handle = 0;
  uint16_t recordSize = 1;
};

// Opens an existing file for reading and writing.
void openExisting(RecordFile& file, const Str& name, uint16_t recordSize);
// Creates the file, or empties an existing one, for reading and writing.
void openCreate(RecordFile& file, const Str& name, uint16_t recordSize);
// The byte size divided by the record size; the position does not change.
int32_t sizeInRecords(RecordFile& file);
// Positions at record number times the record size.
void seek(RecordFile& file, int32_t record);
// Reads one record and advances; fewer bytes than a record fails with 100.
void read(RecordFile& file, void* record);
// Writes one record and advances; fewer bytes written fails with 101.
void write(RecordFile& file, const void* record);
void close(RecordFile& file);
