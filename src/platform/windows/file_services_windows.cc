// The file services of the host seam on Windows: DOS handles number the program's open files,
// names are the system's own (names_windows.h), and Windows error codes become DOS codes through
// dosError (errors_windows.h). Disk files are read ahead and their writes held back in blocks
// (blocks_windows.h), as on Linux; the console, NUL, pipes and the standard handles go straight
// through. Locks are the system's byte-range locks over the whole file, which other programs'
// reads and writes respect as well.
#include <windows.h>

#include <string.h>

#include <string>

#include "platform/breaks.h"
#include "platform/file_services.h"
#include "platform/windows/blocks_windows.h"
#include "platform/windows/console_text_windows.h"
#include "platform/windows/console_windows.h"
#include "platform/windows/errors_windows.h"
#include "platform/windows/names_windows.h"

namespace platform {

namespace {

using windows_host::Device;
using windows_host::diskBlocks;
using windows_host::dosError;
using windows_host::lastDosError;

enum class Kind : uint8_t { closed, file, con, nul };

struct OpenFile {
  Kind kind = Kind::closed;
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool readWrite = false;
  bool disk = false;  // a file on a disk: positions, sizes and locks mean something
  // A read at a place (readFileAt) left the system's position elsewhere: the handle's own
  // position, with what its block read ahead, is resume. It is put back before anything that
  // goes by the position (putBack), so that looks back one after another cost a move and a read
  // each.
  bool moved = false;
  LARGE_INTEGER resume{};
};

// DOS numbers its first five handles for the process (input, output, error, auxiliary,
// printer); the program's own files start after them.
constexpr FileHandle firstFileHandle = 5;
constexpr size_t mostOpenFiles = 32;
OpenFile openFiles[mostOpenFiles];

// Bytes read from the console device and not yet taken.
uint8_t conInput[1024];
size_t conInputStart = 0;
size_t conInputEnd = 0;

OpenFile* fileOf(FileHandle handle) {
  if (handle < firstFileHandle || handle >= firstFileHandle + mostOpenFiles) return nullptr;
  OpenFile& file = openFiles[handle - firstFileHandle];
  return file.kind == Kind::closed ? nullptr : &file;
}

HANDLE systemHandle(FileHandle handle) {
  if (handle == standardInput) return GetStdHandle(STD_INPUT_HANDLE);
  if (handle == standardOutput) return GetStdHandle(STD_OUTPUT_HANDLE);
  if (handle == 2) return GetStdHandle(STD_ERROR_HANDLE);
  const OpenFile* file = fileOf(handle);
  return file == nullptr ? INVALID_HANDLE_VALUE : file->handle;
}

uint16_t handOut(const OpenFile& opened, FileHandle& handle) {
  for (size_t i = 0; i < mostOpenFiles; ++i) {
    if (openFiles[i].kind != Kind::closed) continue;
    openFiles[i] = opened;
    handle = static_cast<FileHandle>(firstFileHandle + i);
    return 0;
  }
  if (opened.handle != INVALID_HANDLE_VALUE) CloseHandle(opened.handle);
  return 4;
}

bool isDisk(HANDLE handle) { return GetFileType(handle) == FILE_TYPE_DISK; }

uint16_t openDevice(Device device, bool readWrite, FileHandle& handle) {
  if (device == Device::other) return 5;
  OpenFile opened;
  opened.readWrite = readWrite;
  if (device == Device::con) {
    opened.kind = Kind::con;
    windows_host::openConsole();
    return handOut(opened, handle);
  }
  opened.kind = Kind::nul;
  opened.handle = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (opened.handle == INVALID_HANDLE_VALUE) return lastDosError();
  return handOut(opened, handle);
}

// A directory a device name stands in must exist, as DOS has it.
uint16_t deviceDirectoryExists(const char* name) {
  std::wstring path = windows_host::hostPathOf(name);
  size_t slash = path.size();
  while (slash > 0 && path[slash - 1] != L'\\' && !(slash == 2 && path[1] == L':')) --slash;
  if (slash == 0) return 0;
  path.resize(slash);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return 3;
  return 0;
}

// A file with the read-only attribute is read-only for everyone: an administrator's open for
// writing would succeed, so the host refuses it itself.
bool readOnlyFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ---- The console device -----------------------------------------------------------------------

// A line typed at the console, echoed in rows above the program's line (console_windows.h); without
// a console, what standard input holds.
uint16_t readConsoleLine() {
  const HANDLE input = windows_host::consoleInput();
  if (input == INVALID_HANDLE_VALUE || windows_host::consoleOutput() == INVALID_HANDLE_VALUE) {
    DWORD got = static_cast<DWORD>(windows_host::takeTypedBytes(conInput, sizeof conInput));
    const HANDLE standard = GetStdHandle(STD_INPUT_HANDLE);
    if (got == 0 && (!windows_host::waitForInput(standard) ||
                     !ReadFile(standard, conInput, sizeof conInput, &got, nullptr)))
      got = 0;
    // What is typed shows among the plain lines, in lines of its own, as on Linux.
    if (got > 0) windows_host::writePlainText(conInput, got);
    conInputStart = 0;
    conInputEnd = got;
    return 0;
  }
  conInputStart = 0;
  conInputEnd = windows_host::typeConsoleLine(conInput, sizeof conInput);
  return 0;
}

uint16_t readConsoleDevice(uint8_t* buffer, uint16_t count, uint16_t& transferred) {
  transferred = 0;
  if (conInputStart == conInputEnd && !breakRequested()) readConsoleLine();
  while (transferred < count && conInputStart < conInputEnd) buffer[transferred++] = conInput[conInputStart++];
  return 0;
}

void writeConsoleDevice(const uint8_t* buffer, uint16_t count) {
  const HANDLE output = windows_host::consoleOutput();
  if (output == INVALID_HANDLE_VALUE) {
    windows_host::writePlainText(buffer, count);
    return;
  }
  windows_host::writeConsoleText(buffer, count);
}

bool isBlocked(const OpenFile* file) { return file != nullptr && file->kind == Kind::file && file->disk; }

// The system's position of an open file put back where the handle's own reads and writes go on.
uint16_t putBack(OpenFile& file) {
  if (!file.moved) return 0;
  if (!SetFilePointerEx(file.handle, file.resume, nullptr, FILE_BEGIN)) return lastDosError();
  file.moved = false;
  return 0;
}

// ---- Reads --------------------------------------------------------------------------------------

// Reads until count bytes came or the data ended; with whole false, what a pipe or device has
// at hand once something has come. A pipe whose writer has gone has ended. A disk file is read
// through its block; before a read of anything else, which may wait for data from outside, the
// writes held back are written out. Out of line, so that the read of a record from a block, once
// a record in an export, costs only its own few steps.
[[gnu::noinline]] uint16_t readUnheld(FileHandle handle, void* buffer, uint16_t count, bool whole,
                                      uint16_t& transferred) {
  transferred = 0;
  const OpenFile* file = fileOf(handle);
  if (isBlocked(file)) {
    size_t got = 0;
    const uint16_t code = diskBlocks.read(handle, buffer, count, got);
    transferred = static_cast<uint16_t>(got);
    return code;
  }
  if (const uint16_t code = diskBlocks.writeOutAll(); code != 0) return code;
  if (file != nullptr && file->kind == Kind::con) {
    return readConsoleDevice(static_cast<uint8_t*>(buffer), count, transferred);
  }
  // Standard input left on the console: what is typed, as the characters it is.
  if (file == nullptr && handle == standardInput &&
      windows_host::consoleOf(windows_host::StandardText::input) != INVALID_HANDLE_VALUE) {
    uint8_t* const bytes = static_cast<uint8_t*>(buffer);
    size_t total = 0;
    while (total < count && !breakRequested()) {
      const size_t got = windows_host::readConsoleStandard(bytes + total, count - total);
      total += got;
      if (got == 0 || !whole) break;
    }
    transferred = static_cast<uint16_t>(total);
    return 0;
  }
  const HANDLE system = systemHandle(handle);
  if (system == INVALID_HANDLE_VALUE || system == nullptr) return 6;
  const bool disk = file != nullptr ? file->disk : isDisk(system);
  DWORD total = 0;
  while (total < count) {
    DWORD got = 0;
    if (!ReadFile(system, static_cast<char*>(buffer) + total, count - total, &got, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;
      transferred = static_cast<uint16_t>(total);
      return dosError(error);
    }
    total += got;
    if (got == 0 || (!disk && !whole)) break;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

uint16_t read(FileHandle handle, void* buffer, uint16_t count, bool whole, uint16_t& transferred) {
  // A handle with a block is a disk file: the common case first.
  if (diskBlocks.readFromBlock(handle, buffer, count)) {
    transferred = count;
    return 0;
  }
  return readUnheld(handle, buffer, count, whole, transferred);
}

// A write that the handle's block does not take as it is: out of line, so that the write of a
// record into a block, once a record in an import, costs only its own few steps. A write of 0
// bytes cuts a disk file where the program stands, after what is held.
[[gnu::noinline]] uint16_t writeUnheld(FileHandle handle, const void* buffer, uint16_t count,
                                       uint16_t& transferred) {
  transferred = 0;
  OpenFile* file = fileOf(handle);
  if (file != nullptr && file->kind == Kind::con) {
    writeConsoleDevice(static_cast<const uint8_t*>(buffer), count);
    transferred = count;
    return 0;
  }
  if (file != nullptr && !file->readWrite) return 5;
  // Standard output or error left on the console: its text as the characters it encodes.
  if (file == nullptr && count != 0 && (handle == standardOutput || handle == 2)) {
    const auto stream = handle == standardOutput ? windows_host::StandardText::output
                                                 : windows_host::StandardText::error;
    if (windows_host::consoleOf(stream) != INVALID_HANDLE_VALUE) {
      windows_host::writeConsoleStandard(stream, static_cast<const uint8_t*>(buffer), count);
      transferred = count;
      return 0;
    }
  }
  if (isBlocked(file) && count != 0) {
    size_t put = 0;
    const uint16_t code = diskBlocks.write(handle, buffer, count, put);
    transferred = static_cast<uint16_t>(put);
    return code;
  }
  const HANDLE system = systemHandle(handle);
  if (system == INVALID_HANDLE_VALUE || system == nullptr) return 6;
  if (count == 0) {
    const bool disk = file != nullptr ? file->disk : isDisk(system);
    if (!disk) return 0;
    if (const uint16_t code = diskBlocks.settle(handle); code != 0) return code;
    if (file != nullptr) {
      if (const uint16_t code = putBack(*file); code != 0) return code;
    }
    return SetEndOfFile(system) ? 0 : lastDosError();
  }
  DWORD total = 0;
  while (total < count) {
    DWORD put = 0;
    if (!WriteFile(system, static_cast<const char*>(buffer) + total, count - total, &put, nullptr)) {
      const DWORD error = GetLastError();
      // A full disk takes fewer bytes than asked; that is for the caller to judge.
      if (dosError(error) == 101) break;
      transferred = static_cast<uint16_t>(total);
      return dosError(error);
    }
    if (put == 0) break;
    total += put;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

}  // namespace

namespace windows_host {

HANDLE diskFileHandle(int file) {
  if (file < 0 || file > 0xFFFF) return INVALID_HANDLE_VALUE;
  const OpenFile* open = fileOf(static_cast<FileHandle>(file));
  return isBlocked(open) ? open->handle : INVALID_HANDLE_VALUE;
}

HANDLE placedFileHandle(int file, uint16_t& code) {
  code = 0;
  if (file < 0 || file > 0xFFFF) return INVALID_HANDLE_VALUE;
  OpenFile* open = fileOf(static_cast<FileHandle>(file));
  if (!isBlocked(open)) return INVALID_HANDLE_VALUE;
  code = putBack(*open);
  return open->handle;
}

}  // namespace windows_host

uint16_t openFile(const char* name, Access access, FileHandle& handle) {
  const bool readWrite = access == Access::readWrite;
  if (const uint16_t code = windows_host::nameCheck(name); code != 0) return code;
  if (const Device device = windows_host::deviceOf(name); device != Device::none) {
    if (const uint16_t code = deviceDirectoryExists(name); code != 0) return code;
    return openDevice(device, readWrite, handle);
  }
  OpenFile opened;
  opened.kind = Kind::file;
  opened.readWrite = readWrite;
  opened.handle = CreateFileW(windows_host::hostPathOf(name).c_str(),
                              readWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, shareAll,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened.handle == INVALID_HANDLE_VALUE) return windows_host::notFoundCode(name, lastDosError());
  opened.disk = isDisk(opened.handle);
  if (readWrite && opened.disk && readOnlyFile(opened.handle)) {
    CloseHandle(opened.handle);
    return 5;
  }
  return handOut(opened, handle);
}

// A file is there for what the program means to do with it, as Windows' own programs judge:
// one that it only reads (an import source, msginf) when it opens for reading, read-only or not;
// one that it writes to (a message file, an export target) when it is there at all, the write
// then failing with 5 where the file is read-only. The tag file, opened for reading and writing
// at once, keeps the DOS rule: it is there when it opens so, which a file with the read-only
// attribute does not. A directory is never there as a file. What is opened to see is closed
// again.
uint16_t testFile(const char* name, Access access, bool& present) {
  present = false;
  if (windows_host::nameCheck(name) != 0) return 0;
  if (const Device device = windows_host::deviceOf(name); device != Device::none) {
    present = device != Device::other && deviceDirectoryExists(name) == 0;
    return 0;
  }
  const std::wstring path = windows_host::hostPathOf(name);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
  if (access == Access::write) {
    present = true;
    return 0;
  }
  if (access == Access::readWrite && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return 0;
  const HANDLE handle =
      CreateFileW(path.c_str(), access == Access::readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
                  shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  present = access == Access::readOnly || !readOnlyFile(handle);
  return CloseHandle(handle) ? 0 : lastDosError();
}

uint16_t createFile(const char* name, FileHandle& handle) {
  // A name that names no file names no file to make either: its directory is not found.
  if (windows_host::nameCheck(name) != 0) return 3;
  if (const Device device = windows_host::deviceOf(name); device != Device::none) {
    if (const uint16_t code = deviceDirectoryExists(name); code != 0) return code;
    return openDevice(device, true, handle);
  }
  const std::wstring path = windows_host::hostPathOf(name);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
    return 5;
  OpenFile opened;
  opened.kind = Kind::file;
  opened.readWrite = true;
  // Opened as it is and emptied here, so that a file that appeared meanwhile is tested for its
  // read-only attribute before anything of it is lost.
  opened.handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened.handle == INVALID_HANDLE_VALUE) return lastDosError();
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  opened.disk = isDisk(opened.handle);
  if (existed && opened.disk) {
    if (readOnlyFile(opened.handle)) {
      CloseHandle(opened.handle);
      return 5;
    }
    if (!SetEndOfFile(opened.handle)) {
      const uint16_t code = lastDosError();
      CloseHandle(opened.handle);
      return code;
    }
  }
  return handOut(opened, handle);
}

// Another program may make a file while a run waits: the system creates only a file that is not
// there (CREATE_NEW), never one that appeared meanwhile, and follows no link there.
uint16_t createNewFile(const char* name, FileHandle& handle) {
  if (windows_host::nameCheck(name) != 0) return 3;
  if (const Device device = windows_host::deviceOf(name); device != Device::none) {
    if (const uint16_t code = deviceDirectoryExists(name); code != 0) return code;
    return openDevice(device, true, handle);
  }
  OpenFile opened;
  opened.kind = Kind::file;
  opened.readWrite = true;
  opened.handle = CreateFileW(windows_host::hostPathOf(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                              shareAll, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (opened.handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? codeFileExists
                                                                        : dosError(error);
  }
  opened.disk = isDisk(opened.handle);
  return handOut(opened, handle);
}

// Files on Windows belong to users, and a tag file may be one that this user may only read:
// a run that only reads it opens it for reading.
Access readingAccess() { return Access::readOnly; }

uint16_t readFile(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return read(handle, buffer, count, true, transferred);
}

uint16_t readAvailable(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return read(handle, buffer, count, false, transferred);
}

// The handle's held writes are written out first, so that the bytes read are the program's; its
// block stays as it is. The read moves the system's position to the place and reads there
// plainly; the handle's own position is kept (resume) and put back only before the next thing
// that goes by it, so that /U, which looks back at a record once for every repeat it finds,
// pays a move and a read for each. A read given its place (an OVERLAPPED offset) would move the
// position all the same, and under Wine it costs five times the move and the read together.
uint16_t readFileAt(FileHandle handle, uint64_t position, void* buffer, uint16_t count,
                    uint16_t& transferred) {
  transferred = 0;
  OpenFile* file = fileOf(handle);
  if (file == nullptr) return 6;
  if (file->kind != Kind::file || !file->disk) return 25;
  if (position > static_cast<uint64_t>(INT64_MAX)) return 25;
  if (const uint16_t code = diskBlocks.writeOut(handle); code != 0) return code;
  if (!file->moved) {
    if (!SetFilePointerEx(file->handle, LARGE_INTEGER{}, &file->resume, FILE_CURRENT))
      return lastDosError();
    file->moved = true;
  }
  LARGE_INTEGER place;
  place.QuadPart = static_cast<LONGLONG>(position);
  if (!SetFilePointerEx(file->handle, place, nullptr, FILE_BEGIN)) return lastDosError();
  DWORD total = 0;
  while (total < count) {
    DWORD got = 0;
    if (!ReadFile(file->handle, static_cast<char*>(buffer) + total, count - total, &got, nullptr)) {
      const DWORD error = GetLastError();
      transferred = static_cast<uint16_t>(total);
      return error == ERROR_HANDLE_EOF ? 0 : dosError(error);
    }
    if (got == 0) break;
    total += got;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

uint16_t writeFile(FileHandle handle, const void* buffer, uint16_t count, uint16_t& transferred) {
  // A handle holding writes back took its block with a write that succeeded, so it may be
  // written: the common case first.
  if (count != 0 && diskBlocks.writeIntoBlock(handle, buffer, count)) {
    transferred = count;
    return 0;
  }
  return writeUnheld(handle, buffer, count, transferred);
}

uint16_t seekFile(FileHandle handle, int64_t offset, SeekOrigin origin, uint64_t& position) {
  position = 0;
  OpenFile* file = fileOf(handle);
  if (file != nullptr && file->kind != Kind::file) return 0;
  const HANDLE system = systemHandle(handle);
  if (system == INVALID_HANDLE_VALUE || system == nullptr) return 6;
  if (file != nullptr ? !file->disk : !isDisk(system)) return 0;
  if (const uint16_t code = diskBlocks.settle(handle); code != 0) return code;
  if (file != nullptr) {
    if (const uint16_t code = putBack(*file); code != 0) return code;
  }
  // One before the start is no place of a file.
  constexpr uint16_t codeSeekError = 25;
  if (origin == SeekOrigin::start && offset < 0) return codeSeekError;
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  const DWORD method = origin == SeekOrigin::start     ? FILE_BEGIN
                       : origin == SeekOrigin::current ? FILE_CURRENT
                                                       : FILE_END;
  LARGE_INTEGER result;
  if (!SetFilePointerEx(system, distance, &result, method)) return lastDosError();
  position = static_cast<uint64_t>(result.QuadPart);
  return 0;
}

uint16_t fileSize(FileHandle handle, uint64_t& size) {
  size = 0;
  if (diskBlocks.sizeOf(handle, size)) return 0;
  const OpenFile* file = fileOf(handle);
  if (file != nullptr && file->kind != Kind::file) return 0;
  const HANDLE system = systemHandle(handle);
  if (system == INVALID_HANDLE_VALUE || system == nullptr) return 6;
  if (file != nullptr ? !file->disk : !isDisk(system)) return 0;
  if (const uint16_t code = diskBlocks.writeOut(handle); code != 0) return code;
  LARGE_INTEGER result;
  if (!GetFileSizeEx(system, &result)) return lastDosError();
  size = static_cast<uint64_t>(result.QuadPart);
  return 0;
}

uint16_t writeOutHeldWrites() { return diskBlocks.writeOutAll(); }

// What is held for the handle is written out first (a failure then gives its code, 101 for a
// short write); the handle is closed all the same.
uint16_t closeFile(FileHandle handle) {
  OpenFile* file = fileOf(handle);
  if (file == nullptr) return handle < firstFileHandle ? 0 : 6;
  const uint16_t held = diskBlocks.settle(handle);
  uint16_t code = 0;
  if (file->handle != INVALID_HANDLE_VALUE && !CloseHandle(file->handle)) code = lastDosError();
  if (file->kind == Kind::con) {
    conInputStart = conInputEnd = 0;
    windows_host::closeConsoleText();
  }
  *file = OpenFile();
  return held != 0 ? held : code;
}

// One byte far past any end the file may reach stands for the whole file: every run locks that
// byte, so runs exclude each other as whole-file locks would. The system's byte-range locks bar
// plain reads and writes of a locked range through any other handle, the program's own too, and
// the removal of repeats (/U, /D) writes through a second handle while the first holds the lock;
// locked past the end, no byte of the file is barred. Other programs are then kept out only by
// their own locks, as on Linux. A try without waiting comes first; while another program holds a lock in the way, the lock is tried again each time a
// tenth of a second passes or the break event is set, so that Ctrl-Break ends the wait. What
// the handle read ahead before is given back first: once locked, every read is of the file as
// the other programs left it.
// The byte that stands for the whole file: 2^63 - 2, the last place of a signed 64-bit offset
// that a one-byte range can take.
constexpr DWORD lockByteLow = 0xFFFFFFFE;
constexpr DWORD lockByteHigh = 0x7FFFFFFF;

uint16_t lockFile(FileHandle handle, LockKind kind, uint32_t waitMilliseconds) {
  const OpenFile* file = fileOf(handle);
  if (file == nullptr || file->kind != Kind::file || !file->disk) return 0;
  if (kind == LockKind::exclusive && !file->readWrite) return 5;
  if (const uint16_t code = diskBlocks.settle(handle); code != 0) return code;
  const DWORD flags =
      LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  uint32_t waited = 0;  // in steps of the wait below
  for (;;) {
    OVERLAPPED place{};
    place.Offset = lockByteLow;
    place.OffsetHigh = lockByteHigh;
    if (LockFileEx(file->handle, flags, 0, 1, 0, &place)) return 0;
    const DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING && error != ERROR_SHARING_VIOLATION)
      return dosError(error);
    if (breakRequested()) return dosError(ERROR_OPERATION_ABORTED);
    if (waitMilliseconds != waitForever && waited >= waitMilliseconds) return codeLockViolation;
    WaitForSingleObject(windows_host::breakEvent(), 100);
    waited += 100;
  }
}

uint16_t deviceInformation(FileHandle handle, uint16_t& information) {
  information = 0;
  if (const OpenFile* file = fileOf(handle); file != nullptr) {
    if (file->kind == Kind::con) information = deviceCharacter;
    if (file->kind == Kind::nul) information = deviceCharacter | deviceNull;
    return 0;
  }
  const HANDLE system = systemHandle(handle);
  if (system == INVALID_HANDLE_VALUE || system == nullptr) return handle < firstFileHandle ? 0 : 6;
  if (GetFileType(system) == FILE_TYPE_CHAR) {
    DWORD mode = 0;
    information = static_cast<uint16_t>(deviceCharacter | (GetConsoleMode(system, &mode) ? 0 : deviceNull));
  }
  return 0;
}

uint16_t fileAttributes(const char* name, uint8_t& attributes) {
  attributes = 0;
  if (const uint16_t code = windows_host::nameCheck(name); code != 0) return code;
  if (const Device device = windows_host::deviceOf(name); device != Device::none) {
    const uint16_t code = deviceDirectoryExists(name);
    return code != 0 ? code : device == Device::other ? 5 : 0;
  }
  const DWORD found = GetFileAttributesW(windows_host::hostPathOf(name).c_str());
  if (found == INVALID_FILE_ATTRIBUTES) return windows_host::notFoundCode(name, lastDosError());
  attributes = static_cast<uint8_t>(found & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY |
                                             FILE_ATTRIBUTE_ARCHIVE));
  return 0;
}

namespace {

// The volume and the file index of what a name reaches.
bool identityOf(const char* name, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE handle = CreateFileW(windows_host::hostPathOf(name).c_str(), 0, shareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  return known;
}

}  // namespace

bool sameFile(const char* first, const char* second) {
  const Device a = windows_host::deviceOf(first);
  const Device b = windows_host::deviceOf(second);
  if (a != Device::none || b != Device::none) return a == b;
  BY_HANDLE_FILE_INFORMATION infoA;
  BY_HANDLE_FILE_INFORMATION infoB;
  if (!identityOf(first, infoA) || !identityOf(second, infoB)) return false;
  return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

namespace {

// The identity of a file by FileIdInfo (Windows 8 on), declared here as the headers of the
// Windows 7 interface the host is built against do not declare it: the volume's serial number
// and the file's 128-bit identifier.
struct FileIdentity {
  ULONGLONG volume;
  BYTE identifier[16];
};
constexpr auto fileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);

bool fileIdentityOf(HANDLE handle, FileIdentity& identity) {
  return GetFileInformationByHandleEx(handle, fileIdInfo, &identity, sizeof identity) != 0;
}

}  // namespace

// A standard stream redirected from or to a disk file (morbel /A - < MORBEL.TAG) is that file
// when the volume and the file index are the same. Wine cannot tell the volume of a stream that
// it made of a descriptor a Unix shell redirected, and fails GetFileInformationByHandle for it;
// its FileIdInfo still gives the file's identifier, with volume 0, which then matches the
// identifier alone: a stream on another volume whose file has the tag file's identifier is
// refused too, rather than an import emptying the file it reads.
bool standardStreamIsFile(FileHandle stream, const char* name) {
  if (stream != standardInput && stream != standardOutput) return false;
  if (windows_host::deviceOf(name) != Device::none) return false;
  const HANDLE system = systemHandle(stream);
  if (system == INVALID_HANDLE_VALUE || system == nullptr || !isDisk(system)) return false;
  BY_HANDLE_FILE_INFORMATION streamInfo;
  if (GetFileInformationByHandle(system, &streamInfo)) {
    BY_HANDLE_FILE_INFORMATION info;
    return identityOf(name, info) && streamInfo.dwVolumeSerialNumber == info.dwVolumeSerialNumber &&
           streamInfo.nFileIndexHigh == info.nFileIndexHigh && streamInfo.nFileIndexLow == info.nFileIndexLow;
  }
  FileIdentity streamIdentity;
  if (!fileIdentityOf(system, streamIdentity)) return false;
  const HANDLE file = CreateFileW(windows_host::hostPathOf(name).c_str(), 0, shareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FileIdentity identity;
  const bool known = fileIdentityOf(file, identity);
  CloseHandle(file);
  return known && memcmp(streamIdentity.identifier, identity.identifier, sizeof identity.identifier) == 0 &&
         (streamIdentity.volume == 0 || streamIdentity.volume == identity.volume);
}

namespace {

char dataDirectoryList[256];
bool dataDirectoriesKnown = false;

void addDataDirectory(const std::wstring& directory) {
  const DWORD attributes = GetFileAttributesW(directory.c_str());
  std::string dos;
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      !windows_host::dosPathOf(directory, dos))
    return;
  // Room for a file name of 8.3 within the 79 characters of a DOS path.
  if (dos.size() + 1 + 12 > 79) return;
  const size_t used = strlen(dataDirectoryList);
  const size_t needed = dos.size() + (used > 0 ? 1 : 0);
  if (used + needed >= sizeof dataDirectoryList) return;
  if (used > 0) dataDirectoryList[used] = ';';
  memcpy(dataDirectoryList + used + (used > 0 ? 1 : 0), dos.data(), dos.size());
  dataDirectoryList[used + needed] = 0;
}

}  // namespace

// No place of its own is made here yet: without a tag file an import stops as on DOS.
bool ownDataDirectory(char (&)[80]) { return false; }
bool makeOwnDataDirectory() { return false; }

// What the DOS view finds there for reading and writing, this user may write.
bool userMayWrite(const char*) { return true; }


// %APPDATA%\morbel, then the folder of MORBEL.EXE, where the sample tag file ships.
const char* dataDirectories() {
  if (dataDirectoriesKnown) return dataDirectoryList;
  dataDirectoriesKnown = true;
  wchar_t buffer[MAX_PATH * 2];
  DWORD length = GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH * 2);
  if (length > 0 && length < MAX_PATH * 2) addDataDirectory(std::wstring(buffer, length) + L"\\morbel");
  length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
  if (length > 0 && length < MAX_PATH * 2) {
    std::wstring program(buffer, length);
    const size_t slash = program.find_last_of(L"\\/");
    if (slash != std::wstring::npos) addDataDirectory(program.substr(0, slash + (slash == 2 ? 1 : 0)));
  }
  return dataDirectoryList;
}

// The names of the run keep the current drive and directory (names_windows.h): Windows' own, or a
// drive of their own for a directory on no letter.
uint8_t currentDrive() { return windows_host::currentDriveIndex(); }

uint16_t currentDirectory(uint8_t drive, char (&directory)[65]) {
  directory[0] = 0;
  const uint8_t index = drive == 0 ? currentDrive() : static_cast<uint8_t>(drive - 1);
  std::string dos;
  if (!windows_host::currentDirectoryOf(index, dos) || dos.size() >= sizeof directory) return 15;
  memcpy(directory, dos.c_str(), dos.size() + 1);
  return 0;
}

}  // namespace platform
