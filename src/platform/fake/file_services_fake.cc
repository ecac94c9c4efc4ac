// The file services of the in-memory host: drives of directories and files held in memory, seen
// the way DOS shows its disks.
//
// Names: an optional drive letter and colon, components separated by backslashes or slashes,
// relative to the drive's current directory unless the path begins with a separator. "." is
// dropped and ".." takes back one component (never above the root). A component is upper-cased,
// dots at its end are dropped ("NAME." is NAME), and its name is cut to 8 characters and its
// extension to 3, as DOS cuts a longer name; a component with a character no DOS name can hold
// (a control character or one of " * ? < > | :) or with a second dot names nothing. NUL and CON
// (with any extension) name the devices in every existing directory; the other DOS device names
// are refused with 5, as this host has no such devices. A name followed by a separator must be a
// directory ("FILE\" names no file).
//
// Codes: 2 file not found, 3 path not found (a drive, a directory on the way or the name itself
// when it cannot be a file), 4 too many open files (the process has 20 handles, 0 to 4 its own),
// 5 access denied (a directory, a read-only file opened for writing or created over, a refused
// file, a device this host lacks), 6 invalid handle, 15 invalid drive. A full disk is no code: a
// write takes what fits and says how much.
//
// Locks: a disk file can be locked, shared or exclusive (the latter only through a handle opened
// for writing, 5 otherwise); devices and standard handles are not locked. Every lock taken is
// recorded for the test. A lock that conflicts with one that the test has another program hold
// runs out (33) when its wait is bounded, and ends for Ctrl-Break otherwise, as no run must wait
// for ever.
//
// Disk files are read ahead and their writes held back in blocks (common/blocks.h), small ones
// here, so that a run of a few records already crosses their edges: what is held is written
// out as on Linux, before any other operation on the file, when the program asks, at the close
// and when the process ends.
//
// The standard handles: 0 is the console's input and gives no bytes, 1 is standard output,
// which the test reads (standardOutput), 2 to 4 are character devices that take and drop bytes.
// None of them is ever closed.
#include <string.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/ascii_case.h"
#include "platform/common/blocks.h"
#include "platform/common/dos_view_devices.h"
#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"
#include "platform/file_services.h"

namespace platform {

namespace fake {

namespace {

constexpr size_t maximumName = 79;
constexpr FileHandle lastProcessHandle = 4;
constexpr size_t handleCount = 20;

// A file or a directory below a drive's root. Paths are held as keys: the drive letter and
// colon, then every component in DOS form after a backslash ("C:" is the root of C:,
// "C:\\WORK\\MSGTMP" a file in it).
struct Entry {
  bool directory = false;
  std::string bytes;
  uint8_t attributes = attributeArchive;
  bool refused = false;
};

struct Drive {
  bool exists = false;
  std::string directory;  // the current directory, DOS form, no leading backslash
  bool limited = false;   // free space counted
  uint32_t freeBytes = 0;
};

enum class Kind : uint8_t { closed, disk, nul, console, input, output, device };

struct Handle {
  Kind kind = Kind::closed;
  std::string key;
  bool writable = false;
  uint64_t position = 0;
};

std::map<std::string, Entry> entries;
std::array<Drive, 26> drives;
uint8_t currentDriveIndex = 2;
std::array<Handle, handleCount> handles;

struct HeldLock {
  std::string key;
  bool exclusive = false;
};
std::vector<HeldLock> heldLocks;
std::vector<LockTaken> taken;
std::vector<std::pair<std::string, std::function<void()>>> lockActions;
std::string dataDirectoryList;

// ---- Names ----------------------------------------------------------------------------------

using common::equalsIgnoringCase;
using common::upperAscii;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

using common::holdsNonDosCharacter;

// The DOS form of one component; false when it can name nothing.
bool dosComponent(std::string_view component, std::string& dos) {
  while (!component.empty() && component.back() == '.') component.remove_suffix(1);
  if (component.empty() || holdsNonDosCharacter(component)) return false;
  const size_t dot = component.find('.');
  std::string_view name = component.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
  if (name.empty() || extension.find('.') != std::string_view::npos) return false;
  dos.clear();
  for (const char c : name.substr(0, 8)) dos += upperAscii(c);
  if (!extension.empty()) {
    dos += '.';
    for (const char c : extension.substr(0, 3)) dos += upperAscii(c);
  }
  return true;
}

std::string driveKey(uint8_t drive) { return std::string(1, static_cast<char>('A' + drive)) + ":"; }

bool isRoot(const std::string& key) { return key.size() == 2; }

bool isDirectory(const std::string& key) {
  if (isRoot(key)) return drives[static_cast<size_t>(key[0] - 'A')].exists;
  const auto found = entries.find(key);
  return found != entries.end() && found->second.directory;
}

// What a DOS name stands for.
struct Resolved {
  enum class Kind : uint8_t { entry, missing, nul, console, otherDevice };
  Kind kind = Kind::entry;
  std::string key;  // the entry, or where a new file of that name goes
  bool invalidName = false;
};

// The raw components of a name after the drive, with the drive's current directory in front of a
// relative name, "." and ".." applied. endsInName: no separator follows the last component.
std::vector<std::string> componentsOf(std::string_view rest, uint8_t drive, bool& endsInName) {
  std::vector<std::string> components;
  if (rest.empty() || !isSeparator(rest.front())) {
    const std::string& directory = drives[drive].directory;
    for (size_t start = 0; start < directory.size();) {
      const size_t end = std::min(directory.find('\\', start), directory.size());
      components.push_back(directory.substr(start, end - start));
      start = end + 1;
    }
  }
  bool separatorAfterLast = true;
  while (!rest.empty()) {
    size_t end = 0;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    const bool separated = end < rest.size();
    const std::string_view component = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (component.empty() || component == ".") {
      separatorAfterLast = true;
    } else if (component == "..") {
      if (!components.empty()) components.pop_back();
      separatorAfterLast = true;
    } else {
      components.emplace_back(component);
      separatorAfterLast = separated;
    }
  }
  endsInName = !separatorAfterLast;
  return components;
}

// Returns 0 or the DOS code that stops the name on the way (3).
uint16_t resolve(const char* name, Resolved& resolved) {
  resolved = Resolved();
  std::string_view rest(name);
  if (rest.size() > maximumName) return 3;
  uint8_t drive = currentDriveIndex;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = upperAscii(rest[0]);
    if (letter < 'A' || letter > 'Z') return 3;
    drive = static_cast<uint8_t>(letter - 'A');
    rest.remove_prefix(2);
  }
  if (!drives[drive].exists) return 3;
  bool endsInName = false;
  const std::vector<std::string> components = componentsOf(rest, drive, endsInName);

  std::string key = driveKey(drive);
  for (size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    if (last && endsInName) {
      switch (common::dosDeviceNamed(components[i])) {
        case common::DosDevice::nul: resolved.kind = Resolved::Kind::nul; return 0;
        case common::DosDevice::console: resolved.kind = Resolved::Kind::console; return 0;
        case common::DosDevice::other: resolved.kind = Resolved::Kind::otherDevice; return 0;
        case common::DosDevice::none: break;
      }
    }
    std::string dos;
    const bool valid = dosComponent(components[i], dos);
    const std::string child = key + "\\" + (valid ? dos : components[i]);
    const auto found = valid ? entries.find(child) : entries.end();
    if (found == entries.end()) {
      if (!last || !endsInName) return 3;
      resolved.kind = Resolved::Kind::missing;
      resolved.key = child;
      resolved.invalidName = !valid;
      return 0;
    }
    if (!last && !found->second.directory) return 3;
    key = child;
  }
  if (!endsInName && !isDirectory(key)) return 3;
  resolved.kind = Resolved::Kind::entry;
  resolved.key = key;
  return 0;
}

// ---- Handles --------------------------------------------------------------------------------

Handle* openHandle(FileHandle handle) {
  if (handle >= handleCount || handles[handle].kind == Kind::closed) return nullptr;
  return &handles[handle];
}

// The entry of an open disk file; nullptr for a device or a standard handle.
Entry* diskEntry(const Handle& open) {
  if (open.kind != Kind::disk) return nullptr;
  const auto found = entries.find(open.key);
  return found == entries.end() ? nullptr : &found->second;
}

uint16_t handOut(Kind kind, const std::string& key, bool writable, FileHandle& handle) {
  for (size_t i = lastProcessHandle + 1; i < handleCount; ++i) {
    if (handles[i].kind == Kind::closed) {
      handles[i] = {kind, key, writable, 0};
      handle = static_cast<FileHandle>(i);
      return 0;
    }
  }
  return 4;
}

uint16_t openDevice(Resolved::Kind kind, FileHandle& handle) {
  switch (kind) {
    case Resolved::Kind::nul: return handOut(Kind::nul, "", true, handle);
    case Resolved::Kind::console: return handOut(Kind::console, "", true, handle);
    default: return 5;
  }
}

Drive& driveOf(const std::string& key) { return drives[static_cast<size_t>(key[0] - 'A')]; }

// Sets a file's size; growth takes free space (as much as there is) and gives zero bytes.
void resize(const std::string& key, Entry& entry, uint64_t size) {
  Drive& drive = driveOf(key);
  const uint64_t old = entry.bytes.size();
  if (size > old && drive.limited) {
    size = old + std::min<uint64_t>(size - old, drive.freeBytes);
    drive.freeBytes -= static_cast<uint32_t>(size - old);
  } else if (size < old && drive.limited) {
    drive.freeBytes += static_cast<uint32_t>(old - size);
  }
  entry.bytes.resize(size);
}

// ---- Blocks ---------------------------------------------------------------------------------

// Bytes of an open disk file from place on, as many as it holds up to count.
size_t readAt(const Entry& entry, uint64_t place, void* buffer, size_t count) {
  if (place >= entry.bytes.size()) return 0;
  const size_t got = std::min<size_t>(count, entry.bytes.size() - place);
  memcpy(buffer, entry.bytes.data() + place, got);
  return got;
}

// Bytes written at place; the file grows only as far as the free space allows, and the bytes
// that fit are taken.
size_t writeAt(const std::string& key, Entry& entry, uint64_t place, const void* buffer,
               size_t count) {
  const uint64_t wanted = place + count;
  if (wanted > entry.bytes.size()) resize(key, entry, wanted);
  if (entry.bytes.size() <= place) return 0;
  const size_t put = std::min<size_t>(count, entry.bytes.size() - place);
  memcpy(entry.bytes.data() + place, buffer, put);
  return put;
}

// The raw I/O of the blocks: straight to the entry of an open disk file.
class FakeRawFileIo final : public common::RawFileIo {
 public:
  uint16_t read(int file, void* buffer, size_t count, size_t& got) override {
    got = 0;
    Handle* open = nullptr;
    const Entry* entry = nullptr;
    if (const uint16_t code = find(file, open, entry); code != 0) return code;
    got = readAt(*entry, open->position, buffer, count);
    open->position += got;
    return 0;
  }
  uint16_t write(int file, const void* buffer, size_t count, size_t& put) override {
    put = 0;
    Handle* open = nullptr;
    const Entry* entry = nullptr;
    if (const uint16_t code = find(file, open, entry); code != 0) return code;
    put = fake::writeAt(open->key, entries[open->key], open->position, buffer, count);
    open->position += put;
    return 0;
  }
  uint16_t writeAt(int file, const void* buffer, size_t count, uint64_t place,
                   size_t& put) override {
    put = 0;
    Handle* open = nullptr;
    const Entry* entry = nullptr;
    if (const uint16_t code = find(file, open, entry); code != 0) return code;
    put = fake::writeAt(open->key, entries[open->key], place, buffer, count);
    return 0;
  }
  uint16_t position(int file, uint64_t& place) override {
    Handle* open = nullptr;
    const Entry* entry = nullptr;
    if (const uint16_t code = find(file, open, entry); code != 0) return code;
    place = open->position;
    return 0;
  }
  uint16_t moveBack(int file, uint64_t distance) override {
    Handle* open = nullptr;
    const Entry* entry = nullptr;
    if (const uint16_t code = find(file, open, entry); code != 0) return code;
    open->position -= distance;
    return 0;
  }
  uint16_t size(int file, uint64_t& bytes) override {
    Handle* open = nullptr;
    const Entry* entry = nullptr;
    if (const uint16_t code = find(file, open, entry); code != 0) return code;
    bytes = entry->bytes.size();
    return 0;
  }

 private:
  static uint16_t find(int file, Handle*& open, const Entry*& entry) {
    open = file < 0 ? nullptr : openHandle(static_cast<FileHandle>(file));
    entry = open == nullptr ? nullptr : diskEntry(*open);
    return entry == nullptr ? 6 : 0;
  }
};

constexpr size_t blockSize = 1024;
FakeRawFileIo rawFileIo;
uint8_t blockBytes[common::Blocks::blockCount * blockSize];
common::Blocks diskBlocks{rawFileIo, blockBytes, blockSize};

// Every handle's block written out and given back, as when the process ends.
void settleAllBlocks() {
  for (size_t i = lastProcessHandle + 1; i < handleCount; ++i) {
    diskBlocks.settle(static_cast<int>(i));
  }
}

}  // namespace

// ---- Set-up and inspection ------------------------------------------------------------------

namespace {

// The key of a full path given by a test; fails the test for a path it cannot use.
std::string keyOf(std::string_view path) {
  if (path.size() < 2 || path[1] != ':' || upperAscii(path[0]) < 'A' || upperAscii(path[0]) > 'Z') {
    fail("not a full DOS path: " + std::string(path));
  }
  const uint8_t drive = static_cast<uint8_t>(upperAscii(path[0]) - 'A');
  if (!drives[drive].exists) fail("no such drive: " + std::string(path));
  bool endsInName = false;
  std::string key = driveKey(drive);
  std::string_view rest = path.substr(2);
  if (rest.empty() || !isSeparator(rest.front())) fail("not a full DOS path: " + std::string(path));
  for (const std::string& component : componentsOf(rest, drive, endsInName)) {
    std::string dos;
    if (!dosComponent(component, dos)) fail("no DOS name: " + std::string(path));
    key += "\\" + dos;
  }
  return key;
}

Entry& existingFile(std::string_view path) {
  const auto found = entries.find(keyOf(path));
  if (found == entries.end() || found->second.directory) fail("no such file: " + std::string(path));
  return found->second;
}

// Makes every missing directory of the key, its last component included.
void makeDirectories(const std::string& key) {
  for (size_t end = key.find('\\', 3);; end = key.find('\\', end + 1)) {
    const std::string part = key.substr(0, end);
    const auto found = entries.find(part);
    if (found == entries.end()) {
      entries[part] = Entry{true, "", attributeDirectory, false};
    } else if (!found->second.directory) {
      fail("a file stands where a directory must be: " + part);
    }
    if (end == std::string::npos) return;
  }
}

std::string parentOf(const std::string& key) { return key.substr(0, key.rfind('\\')); }

}  // namespace

void resetFiles() {
  settleAllBlocks();
  entries.clear();
  drives = {};
  drives[2].exists = true;
  currentDriveIndex = 2;
  handles = {};
  handles[0].kind = Kind::input;
  handles[1].kind = Kind::output;
  for (size_t i = 2; i <= lastProcessHandle; ++i) handles[i].kind = Kind::device;
  heldLocks.clear();
  taken.clear();
  lockActions.clear();
  dataDirectoryList.clear();
}

size_t closeAllHandles() {
  settleAllBlocks();
  size_t count = 0;
  for (size_t i = lastProcessHandle + 1; i < handleCount; ++i) {
    if (handles[i].kind != Kind::closed) ++count;
    handles[i] = Handle();
  }
  return count;
}

void addDrive(char letter) {
  const char drive = upperAscii(letter);
  if (drive < 'A' || drive > 'Z') fail("no drive letter: " + std::string(1, letter));
  drives[static_cast<size_t>(drive - 'A')] = Drive{true, "", false, 0};
}

void makeDirectory(std::string_view path) {
  const std::string key = keyOf(path);
  if (isRoot(key)) return;
  makeDirectories(key);
}

void writeFile(std::string_view path, std::string_view bytes) {
  const std::string key = keyOf(path);
  if (isRoot(key) || isDirectory(key)) fail("a directory of that name: " + key);
  if (parentOf(key).size() > 2) makeDirectories(parentOf(key));
  entries[key] = Entry{false, std::string(bytes), attributeArchive, false};
}

bool fileExists(std::string_view path) {
  const auto found = entries.find(keyOf(path));
  return found != entries.end() && !found->second.directory;
}

std::string fileBytes(std::string_view path) { return existingFile(path).bytes; }

void setReadOnly(std::string_view path, bool readOnly) {
  Entry& entry = existingFile(path);
  entry.attributes = static_cast<uint8_t>(readOnly ? entry.attributes | attributeReadOnly
                                                   : entry.attributes & ~attributeReadOnly);
}

void setCurrentDirectory(std::string_view path) {
  const std::string key = keyOf(path);
  if (!isDirectory(key)) fail("no such directory: " + std::string(path));
  currentDriveIndex = static_cast<uint8_t>(key[0] - 'A');
  drives[currentDriveIndex].directory = isRoot(key) ? std::string() : key.substr(3);
}

void setFreeSpace(char letter, uint32_t bytes) {
  const char drive = upperAscii(letter);
  if (drive < 'A' || drive > 'Z' || !drives[static_cast<size_t>(drive - 'A')].exists) {
    fail("no such drive: " + std::string(1, letter));
  }
  Drive& entry = drives[static_cast<size_t>(drive - 'A')];
  entry.limited = true;
  entry.freeBytes = bytes;
}

void refuseOpening(std::string_view path) { existingFile(path).refused = true; }

const std::vector<LockTaken>& locksTaken() { return taken; }

void holdLock(std::string_view path, bool exclusive) {
  existingFile(path);
  heldLocks.push_back({keyOf(path), exclusive});
}

void whenLocked(std::string_view path, std::function<void()> action) {
  lockActions.emplace_back(keyOf(path), std::move(action));
}

void setDataDirectories(std::string_view list) { dataDirectoryList = list; }

}  // namespace fake

// ---- The seam -------------------------------------------------------------------------------

using fake::Entry;
using fake::Handle;
using fake::Kind;
using fake::Resolved;

uint16_t openFile(const char* name, Access access, FileHandle& handle) {
  Resolved resolved;
  if (const uint16_t code = fake::resolve(name, resolved); code != 0) return code;
  if (resolved.kind == Resolved::Kind::missing) return 2;
  if (resolved.kind != Resolved::Kind::entry) return fake::openDevice(resolved.kind, handle);
  if (fake::isDirectory(resolved.key)) return 5;
  const Entry& entry = fake::entries[resolved.key];
  const bool writable = access == Access::readWrite;
  if (entry.refused || (writable && (entry.attributes & attributeReadOnly) != 0)) return 5;
  return fake::handOut(Kind::disk, resolved.key, writable, handle);
}

// A file is there as DOS has it: when it opens for reading and writing (a read-only or refused
// file is not), whatever the program means to do with it. Nothing is opened.
uint16_t testFile(const char* name, Access, bool& present) {
  present = false;
  Resolved resolved;
  if (fake::resolve(name, resolved) != 0) return 0;
  switch (resolved.kind) {
    case Resolved::Kind::nul:
    case Resolved::Kind::console: present = true; return 0;
    case Resolved::Kind::entry: break;
    default: return 0;
  }
  if (fake::isDirectory(resolved.key)) return 0;
  const Entry& entry = fake::entries[resolved.key];
  present = !entry.refused && (entry.attributes & attributeReadOnly) == 0;
  return 0;
}

uint16_t createFile(const char* name, FileHandle& handle) {
  Resolved resolved;
  if (const uint16_t code = fake::resolve(name, resolved); code != 0) return code;
  switch (resolved.kind) {
    case Resolved::Kind::missing:
      if (resolved.invalidName) return 3;
      if (const uint16_t code = fake::handOut(Kind::disk, resolved.key, true, handle); code != 0) {
        return code;
      }
      fake::entries[resolved.key] = Entry();
      return 0;
    case Resolved::Kind::entry: {
      if (fake::isDirectory(resolved.key)) return 5;
      Entry& entry = fake::entries[resolved.key];
      if (entry.refused || (entry.attributes & attributeReadOnly) != 0) return 5;
      if (const uint16_t code = fake::handOut(Kind::disk, resolved.key, true, handle); code != 0) {
        return code;
      }
      fake::resize(resolved.key, entry, 0);
      entry.attributes = attributeArchive;
      return 0;
    }
    default: return fake::openDevice(resolved.kind, handle);
  }
}

// Another program may make a file while a run waits for a lock (whenLocked): an entry that is
// there is not created over.
uint16_t createNewFile(const char* name, FileHandle& handle) {
  Resolved resolved;
  if (const uint16_t code = fake::resolve(name, resolved); code != 0) return code;
  if (resolved.kind == Resolved::Kind::entry) return codeFileExists;
  return createFile(name, handle);
}

// The tag file is opened as DOS opens it.
Access readingAccess() { return Access::readWrite; }

uint16_t readFile(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  transferred = 0;
  Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  if (open->kind != Kind::disk) return 0;
  size_t got = 0;
  const uint16_t code = fake::diskBlocks.read(handle, buffer, count, got);
  transferred = static_cast<uint16_t>(got);
  return code;
}

uint16_t readFileAt(FileHandle handle, uint64_t position, void* buffer, uint16_t count,
                    uint16_t& transferred) {
  transferred = 0;
  Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  if (open->kind != Kind::disk) return 0;
  const Entry* entry = fake::diskEntry(*open);
  if (entry == nullptr) return 6;
  if (position >= entry->bytes.size()) return 0;
  transferred = static_cast<uint16_t>(std::min<uint64_t>(count, entry->bytes.size() - position));
  memcpy(buffer, entry->bytes.data() + position, transferred);
  return 0;
}

// The in-memory devices have nothing to wait for: what a read gives is what there is.
uint16_t readAvailable(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return readFile(handle, buffer, count, transferred);
}

uint16_t writeFile(FileHandle handle, const void* buffer, uint16_t count, uint16_t& transferred) {
  transferred = 0;
  Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  switch (open->kind) {
    case Kind::disk: break;
    case Kind::output: fake::appendStandardOutput(buffer, count); [[fallthrough]];
    default: transferred = count; return 0;
  }
  if (!open->writable) return 5;
  Entry* entry = fake::diskEntry(*open);
  if (entry == nullptr) return 6;
  if (count == 0) {
    if (const uint16_t code = fake::diskBlocks.settle(handle); code != 0) return code;
    fake::resize(open->key, *entry, open->position);
    return 0;
  }
  size_t put = 0;
  const uint16_t code = fake::diskBlocks.write(handle, buffer, count, put);
  transferred = static_cast<uint16_t>(put);
  return code;
}

// Positions are 64-bit; one before the start is refused, as no file holds it.
uint16_t seekFile(FileHandle handle, int64_t offset, SeekOrigin origin, uint64_t& position) {
  position = 0;
  Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  const Entry* entry = fake::diskEntry(*open);
  if (open->kind != Kind::disk) return 0;
  if (entry == nullptr) return 6;
  if (const uint16_t code = fake::diskBlocks.settle(handle); code != 0) return code;
  const int64_t base = origin == SeekOrigin::start     ? 0
                       : origin == SeekOrigin::current ? static_cast<int64_t>(open->position)
                                                       : static_cast<int64_t>(entry->bytes.size());
  if (offset < -base) return 25;
  open->position = static_cast<uint64_t>(base + offset);
  position = open->position;
  return 0;
}

uint16_t fileSize(FileHandle handle, uint64_t& size) {
  size = 0;
  Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  if (open->kind != Kind::disk) return 0;
  if (fake::diskBlocks.sizeOf(handle, size)) return 0;
  if (const uint16_t code = fake::diskBlocks.writeOut(handle); code != 0) return code;
  const Entry* entry = fake::diskEntry(*open);
  if (entry == nullptr) return 6;
  size = entry->bytes.size();
  return 0;
}

uint16_t closeFile(FileHandle handle) {
  if (handle <= fake::lastProcessHandle) return 0;
  Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  const uint16_t code = fake::diskBlocks.settle(handle);
  *open = Handle();
  return code;
}

uint16_t deviceInformation(FileHandle handle, uint16_t& information) {
  information = 0;
  const Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  switch (open->kind) {
    case Kind::nul: information = deviceCharacter | deviceNull; break;
    case Kind::console:
    case Kind::input: information = deviceCharacter | deviceConsoleInput | deviceConsoleOutput; break;
    case Kind::output:
    case Kind::device: information = deviceCharacter; break;
    default: break;
  }
  return 0;
}

uint16_t fileAttributes(const char* name, uint8_t& attributes) {
  attributes = 0;
  Resolved resolved;
  if (const uint16_t code = fake::resolve(name, resolved); code != 0) return code;
  switch (resolved.kind) {
    case Resolved::Kind::missing: return 2;
    case Resolved::Kind::otherDevice: return 5;
    case Resolved::Kind::nul:
    case Resolved::Kind::console: return 0;
    case Resolved::Kind::entry: break;
  }
  attributes = fake::isRoot(resolved.key) ? attributeDirectory : fake::entries[resolved.key].attributes;
  return 0;
}

bool sameFile(const char* first, const char* second) {
  Resolved a;
  Resolved b;
  if (fake::resolve(first, a) != 0 || fake::resolve(second, b) != 0 || a.kind != b.kind) return false;
  switch (a.kind) {
    case Resolved::Kind::nul:
    case Resolved::Kind::console: return true;
    case Resolved::Kind::entry: return a.key == b.key;
    default: return false;
  }
}

uint16_t lockFile(FileHandle handle, LockKind kind, uint32_t waitMilliseconds) {
  const Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  if (open->kind != Kind::disk) return 0;
  const bool exclusive = kind == LockKind::exclusive;
  if (exclusive && !open->writable) return 5;
  for (const fake::HeldLock& held : fake::heldLocks) {
    if (held.key == open->key && (held.exclusive || exclusive)) {
      // The other program holds on: a bounded wait runs out, and one without an end is ended
      // by Ctrl-Break.
      if (waitMilliseconds != waitForever) return codeLockViolation;
      fake::raiseBreak();
      return 4;  // any code: the pending break ends the run at the check that follows
    }
  }
  const std::string key = open->key;
  for (auto action = fake::lockActions.begin(); action != fake::lockActions.end(); ++action) {
    if (action->first == key) {
      const std::function<void()> run = std::move(action->second);
      fake::lockActions.erase(action);
      run();
      break;
    }
  }
  const Entry* entry = fake::diskEntry(*fake::openHandle(handle));
  fake::taken.push_back({key, exclusive, entry == nullptr ? 0 : entry->bytes.size()});
  return 0;
}

const char* dataDirectories() { return fake::dataDirectoryList.c_str(); }

// The in-memory machine is a DOS machine: no place of its own, and every file there is this
// user's.
bool ownDataDirectory(char (&)[80]) { return false; }

bool userMayWrite(const char*) { return true; }

uint8_t currentDrive() { return fake::currentDriveIndex; }

uint16_t currentDirectory(uint8_t drive, char (&directory)[65]) {
  directory[0] = 0;
  const size_t index = drive == 0 ? fake::currentDriveIndex : size_t{drive} - 1;
  if (index >= fake::drives.size() || !fake::drives[index].exists) return 15;
  const std::string& text = fake::drives[index].directory;
  const size_t length = std::min(text.size(), sizeof directory - 1);
  memcpy(directory, text.data(), length);
  directory[length] = 0;
  return 0;
}

uint16_t writeOutHeldWrites() { return fake::diskBlocks.writeOutAll(); }

}  // namespace platform
