// The file services of the in-memory host: drives of directories and files held in memory, seen
// the way DOS shows its disks.
//
// Names: the tree is a host's (host_directory_fake.h), and DOS names are resolved onto it by
// the DOS view (platform/common/dos_view.h), as on Linux: 8.3 names, aliases of the other host
// names, case variants, NUL and CON in every directory, the other DOS device names refused with
// 5, as this host has no such devices. Each run sets its view up anew.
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
// CON is a character device on the terminal in memory beside the machine (fake_host.h): what a
// run writes there and the lines typed for it show in the rows of CON text, through the same
// code as on the Linux program's terminal (common/console_rows.h), line editing included.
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
#include "platform/common/console_rows.h"
#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/fake/fake_host.h"
#include "platform/fake/host_directory_fake.h"
#include "platform/fake/host_fake.h"
#include "platform/file_services.h"

namespace platform {

namespace fake {

namespace {

constexpr FileHandle lastProcessHandle = 4;
constexpr size_t handleCount = 20;

using Entry = TreeEntry;

// The free space of a drive.
struct Drive {
  bool limited = false;  // free space counted
  uint32_t freeBytes = 0;
};

enum class Kind : uint8_t { closed, disk, nul, console, input, output, device };

struct Handle {
  Kind kind = Kind::closed;
  std::string key;  // the host path of a disk file
  bool writable = false;
  uint64_t position = 0;
};

std::array<Drive, 26> drives;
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
using common::ResolvedName;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Names are resolved as the run's earlier look-ups found them; when what was found is gone, the
// name is resolved afresh so that the code tells what is missing now.
template <typename Operation>
uint16_t onResolved(const char* name, Operation operation) {
  common::DosView& view = dosView();
  ResolvedName resolved;
  if (const uint16_t code = common::resolveDosName(view, name, resolved); code != 0) return code;
  const uint16_t code = operation(resolved);
  if ((code != 2 && code != 3) || !resolved.remembered) return code;
  if (const uint16_t fresh = common::resolveDosName(view, name, resolved, true); fresh != 0)
    return fresh;
  return operation(resolved);
}

// The tree's path of what a name resolved to: its host path without a trailing slash.
std::string keyOfEntry(const ResolvedName& resolved) {
  std::string path(resolved.hostPath.view());
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// The tree's entry of a host entry that a name resolved to; nullptr when it is gone.
Entry* entryOf(const ResolvedName& resolved) {
  auto& tree = fileTree();
  const auto found = tree.find(keyOfEntry(resolved));
  return found == tree.end() ? nullptr : &found->second;
}

// ---- Handles --------------------------------------------------------------------------------

Handle* openHandle(FileHandle handle) {
  if (handle >= handleCount || handles[handle].kind == Kind::closed) return nullptr;
  return &handles[handle];
}

// The entry of an open disk file; nullptr for a device or a standard handle.
Entry* diskEntry(const Handle& open) {
  if (open.kind != Kind::disk) return nullptr;
  const auto found = fileTree().find(open.key);
  return found == fileTree().end() ? nullptr : &found->second;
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

uint16_t openDevice(ResolvedName::Kind kind, FileHandle& handle) {
  switch (kind) {
    case ResolvedName::Kind::nullDevice: return handOut(Kind::nul, "", true, handle);
    case ResolvedName::Kind::consoleDevice: return handOut(Kind::console, "", true, handle);
    default: return 5;
  }
}

// A host path "/C/..." is on drive C:.
Drive& driveOf(const std::string& key) { return drives[static_cast<size_t>(key[1] - 'A') % 26]; }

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
    put = fake::writeAt(open->key, fileTree()[open->key], open->position, buffer, count);
    open->position += put;
    return 0;
  }
  uint16_t writeAt(int file, const void* buffer, size_t count, uint64_t place,
                   size_t& put) override {
    put = 0;
    Handle* open = nullptr;
    const Entry* entry = nullptr;
    if (const uint16_t code = find(file, open, entry); code != 0) return code;
    put = fake::writeAt(open->key, fileTree()[open->key], place, buffer, count);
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

// The host path of a full DOS path given by a test; fails the test for a path it cannot use.
// Each component is the entry of exactly that name, else the first in byte order of the entries
// that differ from it in letter case only, else a new name as given. "." and ".." are applied.
std::string keyOf(std::string_view path) {
  if (path.size() < 3 || path[1] != ':' || upperAscii(path[0]) < 'A' || upperAscii(path[0]) > 'Z' ||
      !isSeparator(path[2])) {
    fail("not a full DOS path: " + std::string(path));
  }
  const uint8_t drive = static_cast<uint8_t>(upperAscii(path[0]) - 'A');
  const std::string root = driveDirectoryPath(drive);
  auto& tree = fileTree();
  if (tree.find(root) == tree.end()) fail("no such drive: " + std::string(path));
  std::vector<std::string> components;
  std::string_view rest = path.substr(3);
  while (!rest.empty()) {
    size_t end = 0;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    const std::string_view component = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (component == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.emplace_back(component);
    }
  }
  std::string key = root;
  for (const std::string& component : components) {
    const std::string exact = key + "/" + component;
    std::string chosen = exact;
    if (tree.find(exact) == tree.end()) {
      const std::string prefix = key + "/";
      for (auto entry = tree.lower_bound(prefix);
           entry != tree.end() && entry->first.compare(0, prefix.size(), prefix) == 0; ++entry) {
        const std::string name = entry->first.substr(prefix.size());
        if (name.find('/') == std::string::npos && equalsIgnoringCase(name, component)) {
          chosen = entry->first;
          break;
        }
      }
    }
    key = chosen;
  }
  return key;
}

bool isDirectory(const std::string& key) {
  const auto found = fileTree().find(key);
  return found != fileTree().end() && found->second.directory;
}

Entry& existingFile(std::string_view path) {
  const auto found = fileTree().find(keyOf(path));
  if (found == fileTree().end() || found->second.directory)
    fail("no such file: " + std::string(path));
  return found->second;
}

// Makes every missing directory of the key, its last component included.
void makeDirectories(const std::string& key) {
  auto& tree = fileTree();
  for (size_t end = key.find('/', 1);; end = key.find('/', end + 1)) {
    const std::string part = key.substr(0, end);
    const auto found = tree.find(part);
    if (found == tree.end()) {
      addTreeEntry(part, Entry{true, "", attributeDirectory, false, 0});
    } else if (!found->second.directory) {
      fail("a file stands where a directory must be: " + part);
    }
    if (end == std::string::npos) return;
  }
}

std::string parentOf(const std::string& key) { return key.substr(0, key.rfind('/')); }

// The DOS path of a host path of the tree, as the run's view shows it ("C:\\MORBEL.TAG").
std::string dosPathOf(const std::string& key) {
  common::DosPathText dos;
  if (!common::dosPathOfHost(dosView(), key, dos)) fail("no DOS path: " + key);
  return std::string(dos.view());
}

}  // namespace

void resetFiles() {
  settleAllBlocks();
  fileTree().clear();
  drives = {};
  addTreeEntry(driveDirectoryPath(2), Entry{true, "", attributeDirectory, false, 0});
  setWorkingDirectory(driveDirectoryPath(2));
  handles = {};
  handles[0].kind = Kind::input;
  handles[1].kind = Kind::output;
  for (size_t i = 2; i <= lastProcessHandle; ++i) handles[i].kind = Kind::device;
  heldLocks.clear();
  taken.clear();
  lockActions.clear();
  dataDirectoryList.clear();
}

void resetRunFiles() { treeChangedOutsideRun(); }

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
  const uint8_t index = static_cast<uint8_t>(drive - 'A');
  drives[index] = Drive();
  const std::string root = driveDirectoryPath(index);
  if (!isDirectory(root)) addTreeEntry(root, Entry{true, "", attributeDirectory, false, 0});
  treeChangedOutsideRun();
}

void makeDirectory(std::string_view path) {
  const std::string key = keyOf(path);
  makeDirectories(key);
  treeChangedOutsideRun();
}

void writeFile(std::string_view path, std::string_view bytes) {
  const std::string key = keyOf(path);
  if (isDirectory(key)) fail("a directory of that name: " + key);
  makeDirectories(parentOf(key));
  auto& tree = fileTree();
  if (const auto found = tree.find(key); found != tree.end()) {
    found->second.bytes = bytes;
    found->second.attributes = attributeArchive;
    found->second.refused = false;
  } else {
    addTreeEntry(key, Entry{false, std::string(bytes), attributeArchive, false, 0});
  }
  treeChangedOutsideRun();
}

bool fileExists(std::string_view path) {
  const auto found = fileTree().find(keyOf(path));
  return found != fileTree().end() && !found->second.directory;
}

std::string fileBytes(std::string_view path) { return existingFile(path).bytes; }

void setReadOnly(std::string_view path, bool readOnly) {
  Entry& entry = existingFile(path);
  entry.attributes = static_cast<uint8_t>(readOnly ? entry.attributes | attributeReadOnly
                                                   : entry.attributes & ~attributeReadOnly);
  treeChangedOutsideRun();
}

void setCurrentDirectory(std::string_view path) {
  const std::string key = keyOf(path);
  if (!isDirectory(key)) fail("no such directory: " + std::string(path));
  setWorkingDirectory(key);
}

void setFreeSpace(char letter, uint32_t bytes) {
  const char drive = upperAscii(letter);
  if (drive < 'A' || drive > 'Z' ||
      !isDirectory(driveDirectoryPath(static_cast<uint8_t>(drive - 'A')))) {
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
using common::ResolvedName;

uint16_t openFile(const char* name, Access access, FileHandle& handle) {
  return fake::onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    if (resolved.kind == ResolvedName::Kind::missingEntry) return 2;
    if (resolved.kind != ResolvedName::Kind::hostEntry) return fake::openDevice(resolved.kind, handle);
    const Entry* entry = fake::entryOf(resolved);
    if (entry == nullptr) return 2;
    if (entry->directory) return 5;
    const bool writable = access == Access::readWrite;
    if (entry->refused || (writable && (entry->attributes & attributeReadOnly) != 0)) return 5;
    return fake::handOut(Kind::disk, fake::keyOfEntry(resolved), writable, handle);
  });
}

// A file is there as DOS has it: when it opens for reading and writing (a read-only or refused
// file is not), whatever the program means to do with it. Nothing is opened.
uint16_t testFile(const char* name, Access, bool& present) {
  present = false;
  fake::onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    switch (resolved.kind) {
      case ResolvedName::Kind::nullDevice:
      case ResolvedName::Kind::consoleDevice: present = true; return 0;
      case ResolvedName::Kind::hostEntry: break;
      default: return 2;
    }
    const Entry* entry = fake::entryOf(resolved);
    if (entry == nullptr) return 2;
    present = !entry->directory && !entry->refused && (entry->attributes & attributeReadOnly) == 0;
    return 0;
  });
  return 0;
}

uint16_t createFile(const char* name, FileHandle& handle) {
  return fake::onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    switch (resolved.kind) {
      case ResolvedName::Kind::missingEntry: {
        if (resolved.invalidName) return 3;
        const std::string key = fake::keyOfEntry(resolved);
        if (const uint16_t code = fake::handOut(Kind::disk, key, true, handle); code != 0) return code;
        fake::addTreeEntry(key, Entry());
        return 0;
      }
      case ResolvedName::Kind::hostEntry: {
        Entry* entry = fake::entryOf(resolved);
        if (entry == nullptr) return 2;
        if (entry->directory || entry->refused || (entry->attributes & attributeReadOnly) != 0)
          return 5;
        const std::string key = fake::keyOfEntry(resolved);
        if (const uint16_t code = fake::handOut(Kind::disk, key, true, handle); code != 0) return code;
        fake::resize(key, *entry, 0);
        entry->attributes = attributeArchive;
        return 0;
      }
      default: return fake::openDevice(resolved.kind, handle);
    }
  });
}

// Another program may make a file while a run waits for a lock (whenLocked): an entry that is
// there is not created over.
uint16_t createNewFile(const char* name, FileHandle& handle) {
  const uint16_t code = fake::onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    if (resolved.kind != ResolvedName::Kind::hostEntry) return 0;
    return fake::entryOf(resolved) == nullptr ? 2 : codeFileExists;
  });
  if (code != 0) return code;
  return createFile(name, handle);
}

// The tag file is opened as DOS opens it.
Access readingAccess() { return Access::readWrite; }

uint16_t readFile(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  transferred = 0;
  Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  if (open->kind == Kind::console) {
    // The terminal in memory has no Ctrl-Break: its reads always come back, at the latest when
    // its keys have ended.
    size_t got = 0;
    common::readConsoleDevice(static_cast<uint8_t*>(buffer), count, got);
    transferred = static_cast<uint16_t>(got);
    return 0;
  }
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
  // The held writes first, so that the bytes read are the program's.
  if (const uint16_t code = fake::diskBlocks.writeOut(handle); code != 0) return code;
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
  if (open->kind == Kind::console) common::writeConsoleDevice(static_cast<const uint8_t*>(buffer), count);
  if (open->kind == Kind::output) fake::appendStandardOutput(buffer, count);
  if (open->kind != Kind::disk) {
    transferred = count;
    return 0;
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
  if (open->kind == Kind::console) common::closeConsoleDevice();
  *open = Handle();
  return code;
}

uint16_t deviceInformation(FileHandle handle, uint16_t& information) {
  information = 0;
  const Handle* open = fake::openHandle(handle);
  if (open == nullptr) return 6;
  switch (open->kind) {
    case Kind::nul: information = deviceCharacter | deviceNull; break;
    case Kind::input: information = deviceCharacter | deviceConsoleInput | deviceConsoleOutput; break;
    case Kind::console:  // a character device of its own, read and written through the handle
    case Kind::output:
    case Kind::device: information = deviceCharacter; break;
    default: break;
  }
  return 0;
}

uint16_t fileAttributes(const char* name, uint8_t& attributes) {
  attributes = 0;
  return fake::onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    if (uint16_t answer = 0; common::answeredWithoutEntry(resolved, answer)) return answer;
    const Entry* entry = fake::entryOf(resolved);
    if (entry == nullptr) return 2;
    attributes = entry->attributes;
    return 0;
  });
}

// The tree has no links: two names reach the same file when they resolve to the same path.
bool sameFile(const char* first, const char* second) {
  ResolvedName a;
  ResolvedName b;
  const auto take = [](ResolvedName& into) {
    return [&into](const ResolvedName& resolved) -> uint16_t {
      into = resolved;
      return into.kind == ResolvedName::Kind::hostEntry && fake::entryOf(resolved) == nullptr ? 2 : 0;
    };
  };
  if (fake::onResolved(first, take(a)) != 0 || fake::onResolved(second, take(b)) != 0 ||
      a.kind != b.kind)
    return false;
  switch (a.kind) {
    case ResolvedName::Kind::nullDevice:
    case ResolvedName::Kind::consoleDevice: return true;
    case ResolvedName::Kind::hostEntry: return fake::keyOfEntry(a) == fake::keyOfEntry(b);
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
    if (fake::equalsIgnoringCase(held.key, open->key) && (held.exclusive || exclusive)) {
      // The other program holds on: a bounded wait runs out, and one without an end is ended
      // by Ctrl-Break.
      if (waitMilliseconds != waitForever) return codeLockViolation;
      fake::raiseBreak();
      return 4;  // any code: the pending break ends the run at the check that follows
    }
  }
  const std::string key = open->key;
  for (auto action = fake::lockActions.begin(); action != fake::lockActions.end(); ++action) {
    if (fake::equalsIgnoringCase(action->first, key)) {
      const std::function<void()> run = std::move(action->second);
      fake::lockActions.erase(action);
      run();
      break;
    }
  }
  const Entry* entry = fake::diskEntry(*fake::openHandle(handle));
  fake::taken.push_back({fake::dosPathOf(key), exclusive, entry == nullptr ? 0 : entry->bytes.size()});
  return 0;
}

const char* dataDirectories() { return fake::dataDirectoryList.c_str(); }

// The in-memory machine is a DOS machine: no place of its own, and every file there is this
// user's.
bool ownDataDirectory(char (&)[80]) { return false; }
bool makeOwnDataDirectory() { return false; }

bool userMayWrite(const char*) { return true; }

bool standardStreamIsFile(FileHandle, const char*) { return false; }

uint8_t currentDrive() { return common::currentDriveIndex(fake::dosView()); }

uint16_t currentDirectory(uint8_t drive, char (&directory)[65]) {
  directory[0] = 0;
  const common::DosView& view = fake::dosView();
  const uint8_t index =
      drive == 0 ? common::currentDriveIndex(view) : static_cast<uint8_t>(drive - 1);
  if (!common::driveExists(view, index)) return 15;
  const std::string_view text = common::driveDirectory(view, index);
  const size_t length = std::min(text.size(), sizeof directory - 1);
  memcpy(directory, text.data(), length);
  directory[length] = 0;
  return 0;
}

uint16_t writeOutHeldWrites() { return fake::diskBlocks.writeOutAll(); }

}  // namespace platform
