// Text files: line-oriented files read and written through a buffer of the host's size
// (platform/buffer_sizes.h: 128 characters in MORBEL.COM, 16 KiB on Linux and Windows).
//
// Every operation notes a failure through io_failure.h and returns nothing; the caller checks at
// once. While a code is pending every operation does nothing (a line read then is empty). Names
// are cut to 79 characters; the empty name stands for standard input (opened for reading) or
// standard output (opened for writing).
//
// Line ends follow the host's text convention (platform/text_convention.h): CR LF and a lone CR
// always end a line read, a lone LF where the host says so; lines written end in the host's line
// end for new files, or as the file's last line does when appending where the host says so. The
// console always gets CR LF, as every line on the screen ends.
//
// A device is read through the host as it gives its bytes, the console device CON too: the line
// editing of what is typed there is the host's (DOS's own on DOS, common/console_rows.h on a
// terminal), never this layer's.
#pragma once
#include <stdint.h>

#include "platform/buffer_sizes.h"
#include "platform/file_services.h"
#include "platform/text_convention.h"
#include "support/file_handles.h"
#include "support/str.h"

namespace morbel {

enum class TextMode : uint8_t { closed, reading, writing };

struct TextFile {
  FileName name = {};
  TextMode mode = TextMode::closed;
  platform::FileHandle handle = 0;
  uint16_t position = 0;  // next character in buffer
  uint16_t count = 0;     // valid characters in buffer when reading
  bool device = false;   // a character device: written out after every statement
  bool console = false;  // the host reports the console device: written through the console
  bool physicalEnd = false;
  platform::LineEnd lineEnd = platform::LineEnd::crLf;  // of the lines written
  uint64_t bytesBefore = 0;  // bytes read into the buffer before its present content
  // Called, when set, before every refill of the buffer with beforeRefillContext, so that a
  // reader that holds what it has made of the lines read hands it on before the run may wait on
  // the host: held records are then in the host's hands at every read of the source.
  void (*beforeRefill)(void* context) = nullptr;
  void* beforeRefillContext = nullptr;
  // Only the bytes up to count (reading) or position (writing) are ever looked at, so the buffer
  // is left as it is when a TextFile is made. It comes last: a short file's text and the fields
  // above lie on the same page of memory.
  uint8_t buffer[platform::textBufferSize];
};

// Opens an existing file for reading only.
void openTextRead(TextFile& file, const Str& name);
// Opens a file that the run reads only when it is there for that, as the host judges it by
// opening it (platform::readingAccess: on DOS a file is there when it opens for reading and
// writing): false, with nothing noted, when it does not open. The test and the open are one,
// so that what was found there is what is read.
bool openTextReadIfThere(TextFile& file, const Str& name);
// Creates the file, or empties an existing one, for writing.
void openTextCreate(TextFile& file, const Str& name);
// Creates a file that is not there, for writing: false, with nothing noted, when an entry of
// the name is there now; true otherwise, any failure noted.
bool openTextCreateNew(TextFile& file, const Str& name);
// Opens an existing file for reading and writing, locks a disk file against other runs until it
// is closed (waiting while another run holds it), and places the write position at its end, cut
// before the first Ctrl-Z of its last 128 bytes. A missing file is a failure. Where the host's
// appends follow the file, the lines written end as the last line end before that place does
// (looked for in those last 128 bytes; none there: the host's line end for new files).
void openTextAppend(TextFile& file, const Str& name);

// The next line, at most maximum characters; a line ends at CR LF, a lone CR or (where the host
// says so) a lone LF, a Ctrl-Z ends the text. The rest of a longer line is passed over.
Str readLine(TextFile& file, uint8_t maximum);
// The same line, its characters put at to (room for maximum of them): returns how many.
uint8_t readLineInto(TextFile& file, uint8_t* to, uint8_t maximum);
// True when no more text can be read: the physical end, or a Ctrl-Z next.
bool atEnd(TextFile& file);
// How many bytes reading has taken from the file so far: the lines, their line ends and the
// rest of longer lines passed over.
uint64_t bytesTaken(const TextFile& file);

// The text as it is.
void writeString(TextFile& file, const Str& text);
// The text followed by the file's line end.
void writeLine(TextFile& file, const Str& text);
// The first length of the size characters at chars followed by the file's line end, as
// writeLine does. Where the buffer of a file that is no device has room for all size characters
// and the line end, the size characters are copied in at once and the line end put after the
// first length: with size a constant of the caller, a line costs no call to copy a length known
// only at run time.
void writeLineOf(TextFile& file, const uint8_t* chars, uint8_t length, uint8_t size);

// Hands what the buffer of a file being written holds to the host, so that every line written
// so far is in the file (a failure is noted); for a file being read, nothing.
void writeOutText(TextFile& file);
// Writes out what the buffer holds and closes the file (never a standard handle).
void closeText(TextFile& file);

}  // namespace morbel
