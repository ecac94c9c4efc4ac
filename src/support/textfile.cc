#include "support/textfile.h"

#include "platform/text_convention.h"
#include "support/console.h"
#include "support/control_chars.h"
#include "support/io_failure.h"
#include "support/line_scan.h"

namespace morbel {

namespace {

constexpr uint16_t codeDiskFull = 101;

// An append looks for a Ctrl-Z, and for the line end to follow, in this many bytes at the end
// of the file.
constexpr uint16_t appendLookBack = 128;

bool failurePending() { return ioError() != 0; }

// The device flags of a freshly opened handle.
void takeDeviceFlags(TextFile& file) {
  uint16_t information = 0;
  if (platform::deviceInformation(file.handle, information) != 0) information = 0;
  file.device = (information & platform::deviceCharacter) != 0;
  file.console = file.device &&
                 (information & (platform::deviceConsoleInput | platform::deviceConsoleOutput)) != 0;
}

// Refills the read buffer; false at the physical end. A failed refill notes its code and counts
// as the end. Every refill runs the break test, so that a source without line ends (an endless
// device) can still be broken off. A device, the console device CON among them, is read through
// the host like a file: the host gives what has come, on CON a line typed with the host's own
// line editing. As the run may wait there, what it has done is in its files and what it has
// written shows on the screen first.
bool refill(TextFile& file) {
  if (file.physicalEnd || failurePending()) return false;
  if (file.beforeRefill != nullptr) {
    file.beforeRefill(file.beforeRefillContext);
    if (failurePending()) return false;
  }
  breakTest();
  if (file.device) {
    commitWrites();
    sendOutput();
    if (failurePending()) return false;
  }
  file.bytesBefore += file.count;
  file.position = 0;
  uint16_t got = 0;
  const uint16_t code = platform::readAvailable(file.handle, file.buffer, sizeof file.buffer, got);
  if (code != 0) {
    noteIoError(code);
    got = 0;
  }
  file.count = got;
  if (got == 0) file.physicalEnd = true;
  return got > 0;
}

// The next character without taking it; false at the physical end.
bool peek(TextFile& file, uint8_t& c) {
  if (file.position >= file.count && !refill(file)) return false;
  c = file.buffer[file.position];
  return true;
}

// Writes out the buffer; a short write to a disk file fails with 101.
void writeOut(TextFile& file) {
  if (file.position == 0) return;
  const uint16_t count = file.position;
  file.position = 0;
  if (file.console) {
    writeText(Str::fromBytes(file.buffer, count));
    flush();
    return;
  }
  uint16_t written = 0;
  uint16_t code = platform::writeFile(file.handle, file.buffer, count, written);
  if (code != 0) {
    noteIoError(code);
  } else if (!file.device && written < count) {
    noteIoError(codeDiskFull);
  }
}

void put(TextFile& file, uint8_t c) {
  if (file.position == sizeof file.buffer) writeOut(file);
  if (failurePending()) return;
  file.buffer[file.position++] = c;
}

// Reads up to count bytes of the file at offset into bytes; returns how many came. A failure is
// noted.
uint16_t readAt(TextFile& file, uint64_t offset, uint8_t* bytes, uint16_t count) {
  uint64_t position = 0;
  noteIoError(platform::seekFile(file.handle, static_cast<int64_t>(offset), platform::SeekOrigin::start, position));
  uint16_t got = 0;
  if (!failurePending()) noteIoError(platform::readFile(file.handle, bytes, count, got));
  return got;
}

// The last line end of the kept bytes of the last block, which begins at offset start of the
// file; an LF that opens the block is told apart from a CR LF by the byte before it. No line
// end there: the host's line end for new files.
platform::LineEnd lastLineEnd(TextFile& file, uint64_t start, uint16_t kept) {
  for (uint16_t i = kept; i-- > 0;) {
    if (file.buffer[i] == carriageReturn) return platform::LineEnd::cr;
    if (file.buffer[i] != lineFeed) continue;
    uint8_t before = 0;
    if (i > 0) {
      before = file.buffer[i - 1];
    } else if (start > 0) {
      readAt(file, start - 1, &before, 1);
    }
    return before == carriageReturn ? platform::LineEnd::crLf : platform::LineEnd::lf;
  }
  return platform::textConvention().newFileLineEnd;
}

// Places the write position of a disk file for appending: at the first Ctrl-Z of the last block
// of at most 128 bytes (the file cut there), else at the end found under the lock, where the
// read of the last block ended; and takes the line end of the lines to come.
void placeForAppend(TextFile& file) {
  uint64_t size = 0;
  noteIoError(platform::seekFile(file.handle, 0, platform::SeekOrigin::end, size));
  if (failurePending()) return;
  constexpr uint64_t block = appendLookBack;
  uint64_t start = size > block ? size - block : 0;
  const uint16_t got = readAt(file, start, file.buffer, static_cast<uint16_t>(size - start));
  if (failurePending()) return;
  uint16_t kept = 0;
  while (kept < got && file.buffer[kept] != ctrlZ) ++kept;
  if (platform::textConvention().appendFollowsFile) file.lineEnd = lastLineEnd(file, start, kept);
  if (failurePending()) return;
  uint64_t position = 0;
  if (kept == got) {
    noteIoError(platform::seekFile(file.handle, static_cast<int64_t>(start + got), platform::SeekOrigin::start, position));
    return;
  }
  noteIoError(platform::seekFile(file.handle, static_cast<int64_t>(start + kept), platform::SeekOrigin::start, position));
  uint16_t written = 0;
  if (!failurePending()) noteIoError(platform::writeFile(file.handle, file.buffer, 0, written));
}

// Opens a text file for reading (readOnly) or writing; false when it failed.
bool openText(TextFile& file, const Str& name, OpenMode how) {
  if (failurePending()) return false;
  file.mode = TextMode::closed;
  file.position = 0;
  file.count = 0;
  file.physicalEnd = false;
  file.device = false;
  file.console = false;
  file.bytesBefore = 0;
  file.beforeRefill = nullptr;
  if (!openNamed(name, how, file.name, file.handle)) return false;
  file.mode = how == OpenMode::readOnly || how == OpenMode::readIfThere ? TextMode::reading
                                                                        : TextMode::writing;
  takeDeviceFlags(file);
  file.lineEnd = file.console ? platform::LineEnd::crLf : platform::textConvention().newFileLineEnd;
  return true;
}

// One write statement: the text, a line end when asked, and a device shows it at once. The
// text goes into the buffer a run at a time, the buffer written out whenever it is full.
void writeStatement(TextFile& file, const Str& text, bool lineEnd) {
  if (failurePending() || file.mode != TextMode::writing) return;
  // Most often the whole statement fits in the room the buffer has left.
  if (!file.device && text.length + 2u <= sizeof file.buffer - file.position) {
    uint8_t* at = file.buffer + file.position;
    __builtin_memcpy(at, text.chars, text.length);
    uint16_t end = text.length;
    if (lineEnd && file.lineEnd != platform::LineEnd::lf) at[end++] = carriageReturn;
    if (lineEnd && file.lineEnd != platform::LineEnd::cr) at[end++] = lineFeed;
    file.position = static_cast<uint16_t>(file.position + end);
    return;
  }
  uint8_t done = 0;
  while (done < text.length && !failurePending()) {
    if (file.position == sizeof file.buffer) {
      writeOut(file);
      continue;
    }
    const uint16_t room = static_cast<uint16_t>(sizeof file.buffer - file.position);
    const uint8_t left = static_cast<uint8_t>(text.length - done);
    const uint8_t run = left < room ? left : static_cast<uint8_t>(room);
    __builtin_memcpy(file.buffer + file.position, text.chars + done, run);
    file.position = static_cast<uint16_t>(file.position + run);
    done = static_cast<uint8_t>(done + run);
  }
  if (lineEnd && file.lineEnd != platform::LineEnd::lf) put(file, carriageReturn);
  if (lineEnd && file.lineEnd != platform::LineEnd::cr) put(file, lineFeed);
  if (file.device) writeOut(file);
}

}  // namespace

void openTextRead(TextFile& file, const Str& name) { openText(file, name, OpenMode::readOnly); }

bool openTextReadIfThere(TextFile& file, const Str& name) {
  return openText(file, name, OpenMode::readIfThere);
}

void openTextCreate(TextFile& file, const Str& name) { openText(file, name, OpenMode::create); }

bool openTextCreateNew(TextFile& file, const Str& name) {
  return openText(file, name, OpenMode::createNew) || failurePending();
}

// The end is found only once the file is locked: of two runs that append at once, the second
// finds the end that the first left.
void openTextAppend(TextFile& file, const Str& name) {
  if (!openText(file, name, OpenMode::readWrite) || file.device) return;
  lockHandle(file.handle, platform::LockKind::exclusive, file.name);
  if (!failurePending()) placeForAppend(file);
}

Str readLine(TextFile& file, uint8_t maximum) {
  Str line{Str::Unfilled{}};
  line.length = readLineInto(file, line.chars, maximum);
  return line;
}

uint8_t readLineInto(TextFile& file, uint8_t* to, uint8_t maximum) {
  uint8_t length = 0;
  if (failurePending() || file.mode != TextMode::reading) return length;
  const bool lineFeedEnds = platform::textConvention().lineFeedEndsLine;
  // Take characters up to the line's end, a Ctrl-Z or the maximum, a run of the buffer at a time.
  while (length < maximum && (file.position < file.count || refill(file))) {
    const uint8_t* at = file.buffer + file.position;
    const uint16_t available = static_cast<uint16_t>(file.count - file.position);
    const uint8_t room = static_cast<uint8_t>(maximum - length);
    const uint8_t run = available < room ? static_cast<uint8_t>(available) : room;
    const uint8_t taken = static_cast<uint8_t>(takeRun(at, run, lineFeedEnds, to + length));
    length = static_cast<uint8_t>(length + taken);
    file.position = static_cast<uint16_t>(file.position + taken);
    if (taken < run) break;  // the line's end or a Ctrl-Z is next
  }
  // The line's end within the buffer, the most common case, is passed over here at once: a CR
  // followed by an LF, or a lone LF where that ends a line.
  if (file.position + 1 < file.count) {
    const uint8_t end = file.buffer[file.position];
    if (end == carriageReturn && file.buffer[file.position + 1] == lineFeed) {
      file.position = static_cast<uint16_t>(file.position + 2);
      return length;
    }
    if (end == lineFeed && lineFeedEnds) {
      ++file.position;
      return length;
    }
  }
  // Pass over the rest of the line, up to and including its line end: a CR and an LF right
  // after it, or a lone LF where that ends a line. The characters before the line end are
  // passed over a buffer's run at a time.
  while (file.position < file.count || refill(file)) {
    const uint16_t run = static_cast<uint16_t>(file.count - file.position);
    const uint16_t passed = takeRun(file.buffer + file.position, run, lineFeedEnds, nullptr);
    file.position = static_cast<uint16_t>(file.position + passed);
    if (passed < run) break;
  }
  uint8_t c = 0;
  while (peek(file, c) && c != ctrlZ) {
    ++file.position;
    if (c == lineFeed && lineFeedEnds) break;
    if (c == carriageReturn) {
      if (peek(file, c) && c == lineFeed) ++file.position;
      break;
    }
  }
  return length;
}

bool atEnd(TextFile& file) {
  if (failurePending() || file.mode != TextMode::reading) return true;
  uint8_t c = 0;
  return !peek(file, c) || c == ctrlZ;
}

uint64_t bytesTaken(const TextFile& file) { return file.bytesBefore + file.position; }

void writeString(TextFile& file, const Str& text) { writeStatement(file, text, false); }

void writeLine(TextFile& file, const Str& text) { writeStatement(file, text, true); }

// The export's way: one call a record, which the optimiser across files takes into its loop.
void writeLineOf(TextFile& file, const uint8_t* chars, uint8_t length, uint8_t size) {
  if (file.device || file.mode != TextMode::writing || failurePending() ||
      size + 2u > sizeof file.buffer - file.position) [[unlikely]] {
    writeStatement(file, Str::fromBytes(chars, length), true);
    return;
  }
  uint8_t* at = file.buffer + file.position;
  __builtin_memcpy(at, chars, size);
  at += length;
  if (file.lineEnd != platform::LineEnd::lf) *at++ = carriageReturn;
  if (file.lineEnd != platform::LineEnd::cr) *at++ = lineFeed;
  file.position = static_cast<uint16_t>(at - file.buffer);
}

void writeOutText(TextFile& file) {
  if (failurePending() || file.mode != TextMode::writing) return;
  writeOut(file);
}

void closeText(TextFile& file) {
  if (failurePending() || file.mode == TextMode::closed) return;
  if (file.mode == TextMode::writing) writeOut(file);
  closeHandle(file.handle);
  file.mode = TextMode::closed;
}

}  // namespace morbel
