#include "support/files.h"

#include "platform/process.h"
#include "support/console.h"

uint16_t ioError = 0;

namespace {

constexpr uint8_t ctrlZ = 0x1A;
constexpr uint8_t carriageReturn = 0x0D;
constexpr uint8_t lineFeed = 0x0A;
constexpr uint16_t codeReadPastEnd = 100;
constexpr uint16_t codeDiskFull = 101;

bool failurePending() { return ioError != 0; }

void fail(uint16_t code) {
  if (ioError == 0) ioError = code;
}

template <size_t size>
void setName(char (&target)[size], const Str& name) {
  name.left(79).copyTo(target);
}

// The host never closes the standard handles of the process, so the empty name's standard
// input and output stay open.
void closeHandle(platform::FileHandle handle) { fail(platform::closeFile(handle)); }

// The device flags of a freshly opened handle.
void takeDeviceFlags(TextFile& file) {
  uint16_t information = 0;
  if (platform::deviceInformation(file.handle, information) != 0) information = 0;
  file.device = (information & platform::deviceCharacter) != 0;
  file.console = file.device &&
                 (information & (platform::deviceConsoleInput | platform::deviceConsoleOutput)) != 0;
}

// Reads one line of keys from the console into the buffer, with echo, as the console device
// gives text: Backspace takes back a key, Enter ends the line with CR LF, Ctrl-Z ends the text.
void refillFromConsole(TextFile& file) {
  constexpr uint8_t room = sizeof file.buffer - 2;
  while (true) {
    uint8_t key = getKey();
    if (key == 0) {
      getKey();  // an extended key's scan code; such keys give no text
    } else if (key == 8) {
      if (file.count > 0) {
        --file.count;
        writeText("\b \b");
      }
    } else if (key == carriageReturn) {
      file.buffer[file.count++] = carriageReturn;
      file.buffer[file.count++] = lineFeed;
      endLine();
      return;
    } else if (key == ctrlZ) {
      file.buffer[file.count++] = ctrlZ;
      writeText("^Z");
      endLine();
      return;
    } else if (file.count < room) {
      file.buffer[file.count++] = key;
      writeChar(key);
    }
    flush();
  }
}

// Refills the read buffer; false at the physical end. A failed refill records its code and
// counts as the end. Every refill runs the break test, so that a source without line ends (an
// endless device) can still be broken off.
bool refill(TextFile& file) {
  if (file.physicalEnd || failurePending()) return false;
  file.position = 0;
  file.count = 0;
  breakTest();
  if (file.console) {
    refillFromConsole(file);
  } else {
    uint16_t got = 0;
    uint16_t code = platform::readFile(file.handle, file.buffer, sizeof file.buffer, got);
    if (code != 0) {
      fail(code);
      got = 0;
    }
    file.count = static_cast<uint8_t>(got);
  }
  if (file.count == 0) file.physicalEnd = true;
  return file.count > 0;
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
  uint8_t count = file.position;
  file.position = 0;
  if (file.console) {
    writeText(Str::fromBytes(file.buffer, count));
    flush();
    return;
  }
  uint16_t written = 0;
  uint16_t code = platform::writeFile(file.handle, file.buffer, count, written);
  if (code != 0) {
    fail(code);
  } else if (!file.device && written < count) {
    fail(codeDiskFull);
  }
}

void put(TextFile& file, uint8_t c) {
  if (file.position == sizeof file.buffer) writeOut(file);
  if (failurePending()) return;
  file.buffer[file.position++] = c;
}

void startText(TextFile& file, const Str& name, FileMode mode) {
  setName(file.name, name);
  file.mode = mode;
  file.position = 0;
  file.count = 0;
  file.physicalEnd = false;
  file.device = false;
  file.console = false;
}

// Places the write position of a disk file for appending: at the first Ctrl-Z of the last block
// of at most 128 bytes (the file cut there), else at the end.
void placeForAppend(TextFile& file) {
  uint32_t size = 0;
  fail(platform::seekFile(file.handle, 0, platform::SeekOrigin::end, size));
  if (failurePending()) return;
  constexpr uint32_t block = sizeof file.buffer;
  uint32_t start = size > block ? size - block : 0;
  uint32_t position = 0;
  fail(platform::seekFile(file.handle, static_cast<int32_t>(start), platform::SeekOrigin::start, position));
  uint16_t got = 0;
  if (!failurePending()) fail(platform::readFile(file.handle, file.buffer, static_cast<uint16_t>(size - start), got));
  if (failurePending()) return;
  for (uint16_t i = 0; i < got; ++i) {
    if (file.buffer[i] == ctrlZ) {
      fail(platform::seekFile(file.handle, static_cast<int32_t>(start + i), platform::SeekOrigin::start, position));
      uint16_t written = 0;
      if (!failurePending()) fail(platform::writeFile(file.handle, file.buffer, 0, written));
      return;
    }
  }
  fail(platform::seekFile(file.handle, 0, platform::SeekOrigin::end, position));
}

// How a name is opened on the host.
enum class HostOpen : uint8_t { readOnly, readWrite, create };

// Opens a name on the host; the empty name is standard input (reading) or output (otherwise).
void openHandle(const Str& name, const char* hostName, HostOpen how, platform::FileHandle& handle) {
  if (name.empty()) {
    handle = how == HostOpen::readOnly ? platform::standardInput : platform::standardOutput;
  } else if (how == HostOpen::create) {
    fail(platform::createFile(hostName, handle));
  } else {
    auto access = how == HostOpen::readOnly ? platform::Access::readOnly : platform::Access::readWrite;
    fail(platform::openFile(hostName, access, handle));
  }
}

// Opens a text file for reading (readOnly) or writing; false when it failed.
bool openText(TextFile& file, const Str& name, HostOpen how) {
  if (failurePending()) return false;
  startText(file, name, how == HostOpen::readOnly ? FileMode::reading : FileMode::writing);
  openHandle(name, file.name, how, file.handle);
  if (failurePending()) {
    file.mode = FileMode::closed;
    return false;
  }
  takeDeviceFlags(file);
  return true;
}

void openRecords(RecordFile& file, const Str& name, uint16_t recordSize, HostOpen how) {
  if (failurePending()) return;
  setName(file.name, name);
  file.recordSize = recordSize;
  openHandle(name, file.name, how, file.handle);
  file.open = !failurePending();
}

// One write statement: the text, a line end when asked, and a device shows it at once.
void writeStatement(TextFile& file, const Str& text, bool lineEnd) {
  if (failurePending() || file.mode != FileMode::writing) return;
  for (uint8_t i = 0; i < text.length; ++i) put(file, text.chars[i]);
  if (lineEnd) {
    put(file, carriageReturn);
    put(file, lineFeed);
  }
  if (file.device) writeOut(file);
}

}  // namespace

// A failure that Ctrl-Break caused (a wait for a pipe or device broken off) ends as the break
// stop, not as a failure report.
__attribute__((noinline)) void checkIo() {
  if (ioError == 0) return;
  breakTest();
  ioFailureStop(ioError, __builtin_return_address(0));
}

uint16_t takeIoError() {
  uint16_t code = ioError;
  ioError = 0;
  return code;
}

void ioFailureStop(uint16_t code, const void* where) {
  sendOutput();
  char address[10];
  platform::codeAddress(where, address);
  Str report = "Runtime error ";
  report.append(static_cast<uint8_t>('0' + code / 100 % 10));
  report.append(static_cast<uint8_t>('0' + code / 10 % 10));
  report.append(static_cast<uint8_t>('0' + code % 10));
  report.append(Str(" at ") + Str(address) + Str(".\r\n"));
  uint16_t written = 0;
  platform::writeFile(platform::standardOutput, report.chars, report.length, written);
  platform::exitProcess(static_cast<uint8_t>(code & 0xFF));
}

void openRead(TextFile& file, const Str& name) { openText(file, name, HostOpen::readOnly); }

void openCreate(TextFile& file, const Str& name) { openText(file, name, HostOpen::create); }

void openAppend(TextFile& file, const Str& name) {
  if (openText(file, name, HostOpen::readWrite) && !file.device) placeForAppend(file);
}

Str readLine(TextFile& file, uint8_t maximum) {
  Str line;
  if (failurePending() || file.mode != FileMode::reading) return line;
  uint8_t c = 0;
  while (line.length < maximum && peek(file, c) && c != carriageReturn && c != ctrlZ) {
    line.append(c);
    ++file.position;
  }
  // Pass over the rest of the line, up to and including its CR and an LF right after it.
  while (peek(file, c) && c != ctrlZ) {
    ++file.position;
    if (c == carriageReturn) {
      if (peek(file, c) && c == lineFeed) ++file.position;
      break;
    }
  }
  return line;
}

bool atEnd(TextFile& file) {
  if (failurePending() || file.mode != FileMode::reading) return true;
  uint8_t c = 0;
  return !peek(file, c) || c == ctrlZ;
}

void writeString(TextFile& file, const Str& text) { writeStatement(file, text, false); }

void writeLine(TextFile& file, const Str& text) { writeStatement(file, text, true); }

void close(TextFile& file) {
  if (failurePending() || file.mode == FileMode::closed) return;
  if (file.mode == FileMode::writing) writeOut(file);
  closeHandle(file.handle);
  file.mode = FileMode::closed;
}

void openExisting(RecordFile& file, const Str& name, uint16_t recordSize) {
  openRecords(file, name, recordSize, HostOpen::readWrite);
}

void openCreate(RecordFile& file, const Str& name, uint16_t recordSize) {
  openRecords(file, name, recordSize, HostOpen::create);
}

int32_t sizeInRecords(RecordFile& file) {
  if (failurePending() || !file.open) return 0;
  uint32_t size = 0;
  fail(platform::fileSize(file.handle, size));
  if (failurePending()) return 0;
  return static_cast<int32_t>(size / file.recordSize);
}

void seek(RecordFile& file, int32_t record) {
  if (failurePending() || !file.open) return;
  uint32_t offset = static_cast<uint32_t>(record) * file.recordSize;
  uint32_t position = 0;
  fail(platform::seekFile(file.handle, static_cast<int32_t>(offset), platform::SeekOrigin::start, position));
}

void read(RecordFile& file, void* record) {
  if (failurePending() || !file.open) return;
  uint16_t got = 0;
  fail(platform::readFile(file.handle, record, file.recordSize, got));
  if (got < file.recordSize) fail(codeReadPastEnd);
}

void write(RecordFile& file, const void* record) {
  if (failurePending() || !file.open) return;
  uint16_t written = 0;
  fail(platform::writeFile(file.handle, record, file.recordSize, written));
  if (written < file.recordSize) fail(codeDiskFull);
}

void close(RecordFile& file) {
  if (failurePending() || !file.open) return;
  closeHandle(file.handle);
  file.open = false;
}
