// The file services of the host seam on DOS: interrupt 21h, handle functions. DOS already speaks
// in handles and DOS error codes; the one translation is that of a device error, which the
// critical-error handler has turned into a failed call: it becomes 150 plus the device error
// number, as dosCall reports it.
#include "platform/dos/bios.h"
#include "platform/dos/host_dos.h"
#include "platform/file_services.h"

namespace platform {

namespace {

using dos::Registers;

// Handles 0 to 4 are the process's own (input, output, error, auxiliary, printer).
constexpr FileHandle lastProcessHandle = 4;

// Issues a DOS function and returns 0 or its error code.
uint16_t dosCall(Registers& r) {
  dosCriticalErrorSeen = 0;
  const bool failed = dos::interrupt<0x21>(r).carry;
  if (dosCriticalErrorSeen != 0) {
    dosCriticalErrorSeen = 0;
    if (failed) return static_cast<uint16_t>(150 + dosCriticalErrorNumber);
  }
  return failed ? r.ax : 0;
}

bool isCharacterDevice(FileHandle handle) {
  uint16_t information = 0;
  return deviceInformation(handle, information) == 0 && (information & deviceCharacter) != 0;
}

// The canonical name of a file by DOS (function 60h): drive, every directory, substituted and
// joined drives resolved, upper case.
bool canonicalName(const char* name, char (&canonical)[128]) {
  Registers r;
  r.ax = 0x6000;
  r.si = dos::offsetOf(name);
  r.di = dos::offsetOf(canonical);
  return dosCall(r) == 0;
}

}  // namespace

uint16_t openFile(const char* name, Access access, FileHandle& handle) {
  Registers r;
  r.ax = static_cast<uint16_t>(0x3D00 | static_cast<uint8_t>(access));  // compatibility sharing
  r.dx = dos::offsetOf(name);
  const uint16_t code = dosCall(r);
  if (code == 0) handle = r.ax;
  return code;
}

// DOS counts a file as there when it opens for reading and writing, whatever the program means
// to do with it: a read-only file is not there. The test opens it and closes it again.
uint16_t testFile(const char* name, Access, bool& present) {
  FileHandle handle = 0;
  present = openFile(name, Access::readWrite, handle) == 0;
  return present ? closeFile(handle) : 0;
}

uint16_t createFile(const char* name, FileHandle& handle) {
  Registers r;
  r.ax = 0x3C00;
  r.cx = 0;  // normal attributes
  r.dx = dos::offsetOf(name);
  const uint16_t code = dosCall(r);
  if (code == 0) handle = r.ax;
  return code;
}

// DOS runs one program at a time: nothing appears between the test and the create.
uint16_t createNewFile(const char* name, FileHandle& handle) { return createFile(name, handle); }

Access readingAccess() { return Access::readWrite; }

namespace {

// Function 3Fh (read) or 40h (write) of count bytes at buffer.
uint16_t transfer(uint16_t function, FileHandle handle, const void* buffer, uint16_t count,
                  uint16_t& transferred) {
  Registers r;
  r.ax = function;
  r.bx = handle;
  r.cx = count;
  r.dx = dos::offsetOf(buffer);
  const uint16_t code = dosCall(r);
  transferred = code == 0 ? r.ax : 0;
  return code;
}

}  // namespace

uint16_t readFile(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return transfer(0x3F00, handle, buffer, count, transferred);
}

// DOS hands over what a device has; a disk file gives all it holds up to count. CON gives a line
// of DOS's own line input: echoed at the cursor, Backspace taking a key back, Enter read as
// CR LF, a Ctrl-Z read as itself.
uint16_t readAvailable(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return readFile(handle, buffer, count, transferred);
}

uint16_t writeFile(FileHandle handle, const void* buffer, uint16_t count, uint16_t& transferred) {
  return transfer(0x4000, handle, buffer, count, transferred);
}

// DOS moves by a signed 32-bit distance and keeps positions below 4 GiB: a position from the
// start beyond that, or a distance that does not fit, is refused before DOS is asked.
uint16_t seekFile(FileHandle handle, int64_t offset, SeekOrigin origin, uint64_t& position) {
  position = 0;
  // DOS keeps a position for a device handle too, but it means nothing there.
  if (isCharacterDevice(handle)) return 0;
  constexpr uint16_t codeSeekError = 25;
  const bool fits = origin == SeekOrigin::start ? offset >= 0 && offset <= int64_t{0xFFFFFFFF}
                                                : offset >= INT32_MIN && offset <= INT32_MAX;
  if (!fits) return codeSeekError;
  const uint32_t distance = static_cast<uint32_t>(offset);
  Registers r;
  r.ax = static_cast<uint16_t>(0x4200 | static_cast<uint8_t>(origin));
  r.bx = handle;
  r.cx = static_cast<uint16_t>(distance >> 16);
  r.dx = static_cast<uint16_t>(distance);
  const uint16_t code = dosCall(r);
  if (code == 0) position = static_cast<uint32_t>(r.dx) << 16 | r.ax;
  return code;
}

// DOS has no size query of its own: the end is found by moving there and back.
uint16_t fileSize(FileHandle handle, uint64_t& size) {
  size = 0;
  uint64_t here = 0;
  uint64_t end = 0;
  if (const uint16_t code = seekFile(handle, 0, SeekOrigin::current, here); code != 0) return code;
  if (const uint16_t code = seekFile(handle, 0, SeekOrigin::end, end); code != 0) return code;
  size = end;
  return seekFile(handle, static_cast<int64_t>(here), SeekOrigin::start, end);
}

uint16_t closeFile(FileHandle handle) {
  if (handle <= lastProcessHandle) return 0;
  Registers r;
  r.ax = 0x3E00;
  r.bx = handle;
  return dosCall(r);
}

uint16_t deviceInformation(FileHandle handle, uint16_t& information) {
  information = 0;
  Registers r;
  r.ax = 0x4400;
  r.bx = handle;
  const uint16_t code = dosCall(r);
  // For a disk file DOS gives the drive number and flags of its own; the seam says 0.
  if (code == 0 && (r.dx & deviceCharacter) != 0) information = r.dx;
  return code;
}

uint16_t fileAttributes(const char* name, uint8_t& attributes) {
  attributes = 0;
  Registers r;
  r.ax = 0x4300;
  r.dx = dos::offsetOf(name);
  const uint16_t code = dosCall(r);
  if (code == 0) attributes = static_cast<uint8_t>(r.cx);
  return code;
}

bool sameFile(const char* first, const char* second) {
  char a[128];
  char b[128];
  if (!canonicalName(first, a) || !canonicalName(second, b)) return false;
  for (uint8_t i = 0; i < sizeof a; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) break;
  }
  // Equal names are the same file only when there is a file.
  FileHandle handle = 0;
  if (openFile(first, Access::readOnly, handle) != 0) return false;
  closeFile(handle);
  return true;
}

// The program opens its files in compatibility mode and runs alone: there is no other run to
// wait for.
uint16_t lockFile(FileHandle, LockKind, uint32_t) { return 0; }

// DOS keeps programs' data nowhere but where PATH says.
const char* dataDirectories() { return ""; }

bool ownDataDirectory(char (&)[80]) { return false; }
bool makeOwnDataDirectory() { return false; }

// A file that DOS finds there for reading and writing, this user may write.
bool userMayWrite(const char*) { return true; }

bool standardStreamIsFile(FileHandle, const char*) { return false; }

uint8_t currentDrive() {
  Registers r;
  r.ax = 0x1900;
  dos::interrupt<0x21>(r);
  return static_cast<uint8_t>(r.ax);
}

uint16_t currentDirectory(uint8_t drive, char (&directory)[65]) {
  directory[0] = 0;
  Registers r;
  r.ax = 0x4700;
  r.dx = drive;
  r.si = dos::offsetOf(directory);
  const uint16_t code = dosCall(r);
  directory[64] = 0;
  if (code != 0) directory[0] = 0;
  return code;
}

// DOS writes every record and every block at once: nothing is held back.
uint16_t writeOutHeldWrites() { return 0; }

}  // namespace platform
