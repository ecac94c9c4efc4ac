// The file services of the host seam on Linux, by name: opening, creating and testing files,
// their attributes, the drives' current directories. Names go through the DOS view
// (platform/common/dos_view.h, over host_directory_linux.h), host errors become DOS codes through dosError (dos_errors.h), and what each
// handle is stays with it (file_handles_linux.h).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/file_services.h"
#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/linux/dos_errors.h"
#include "platform/linux/file_handles_linux.h"
#include "platform/linux/host_directory_linux.h"
#include "platform/linux/system.h"

namespace platform {

namespace {

using linux_host::dosError;
using linux_host::handOut;
using linux_host::rememberKind;
using common::EntryInfo;
using common::EntryKind;
using common::ResolvedName;

uint16_t openDevice(const ResolvedName& resolved, FileHandle& handle) {
  if (resolved.kind == ResolvedName::Kind::otherDevice) return 5;
  int fd = -1;
  if (const int error = linux_host::sys::open("/dev/null", O_RDWR, fd); error != 0)
    return dosError(error);
  if (const uint16_t code = handOut(fd, handle); code != 0) return code;
  if (resolved.kind == ResolvedName::Kind::consoleDevice) linux_host::noteConsoleHandle(fd);
  return 0;
}

// True for a regular file whose owner may write it: read-write in the DOS view, whoever runs.
bool ownerMayWrite(const EntryInfo& info) {
  return info.kind == EntryKind::file && info.ownerMayWrite;
}

// Opens for reading and writing; a file that the host lets this user read but not write, although
// its owner may write it, is opened for reading only, and writeDenied is set. firstError is the
// host's answer to an open for reading and writing made just before (0 when none was).
int openReadWrite(const char* path, int firstError, int& fd, bool& writeDenied) {
  writeDenied = false;
  const int error = firstError != 0 ? firstError : linux_host::sys::open(path, O_RDWR, fd);
  struct stat info;
  if (error != EACCES || linux_host::sys::stat(path, info) != 0 ||
      !ownerMayWrite(linux_host::entryInfoOf(info)))
    return error;
  // O_NONBLOCK: should the entry have become a FIFO meanwhile, the open does not wait for a
  // writer; the entry is tested again once it is open.
  if (linux_host::sys::open(path, O_RDONLY | O_NONBLOCK, fd) != 0) return error;
  writeDenied = true;
  return 0;
}

// Opens an existing host entry and applies the DOS rules on top of the host's: directories
// cannot be opened, and a file without its owner-write bit is read-only for everyone. A file that
// is to be emptied must be writable by this user. The look-up of the name may have made the open
// already, with the flags of the access (lookedUp: its descriptor, or the host's answer).
// What the handle is, as the host says once it is open, is kept for the handle's life.
uint16_t openEntry(const char* path, bool readWrite, bool truncate, FileHandle& handle,
                   const ResolvedName* lookedUp = nullptr) {
  int fd = lookedUp != nullptr ? static_cast<int>(lookedUp->handle) : -1;
  const int firstError = lookedUp != nullptr ? lookedUp->openError : 0;
  bool writeDenied = false;
  EntryInfo info;
  int error = 0;
  if (fd >= 0) {
    info = lookedUp->info;
  } else {
    const int opened = !readWrite  ? (firstError != 0 ? firstError
                                                      : linux_host::sys::open(path, O_RDONLY, fd))
                       : truncate ? linux_host::sys::open(path, O_RDWR, fd)
                                  : openReadWrite(path, firstError, fd, writeDenied);
    // A socket in the file system opens as no file (ENXIO): it is no file to read or write, as
    // a directory is not.
    struct stat host;
    if (opened == ENXIO && linux_host::sys::stat(path, host) == 0 && S_ISSOCK(host.st_mode)) return 5;
    if (opened != 0) return dosError(opened);
    error = linux_host::sys::fstat(fd, host);
    if (error == 0) info = linux_host::entryInfoOf(host);
  }
  uint16_t code = dosError(error);
  if (error == 0 && (info.kind == EntryKind::directory ||
                     (readWrite && info.kind == EntryKind::file && !info.ownerMayWrite) ||
                     (writeDenied && !ownerMayWrite(info)))) {
    code = 5;
  }
  if (code == 0 && truncate && info.kind == EntryKind::file) code = dosError(linux_host::sys::ftruncate(fd, 0));
  if (code != 0) {
    linux_host::sys::close(fd);
    return code;
  }
  code = handOut(fd, handle);
  if (code != 0) return code;
  rememberKind(fd, linux_host::fileTypeOf(info.kind), static_cast<dev_t>(info.deviceNumber),
               truncate ? 0 : static_cast<off_t>(info.size));
  if (writeDenied) linux_host::noteWriteDenied(fd);
  return 0;
}

}  // namespace

// Names are resolved as the run's earlier look-ups found them. When the host then says that
// the entry found is gone (the file, or a directory on its way, was removed or moved since),
// the name is resolved afresh, so that the code tells what is missing now: 2 for the file, 3
// for a directory on the way. With openFlags, the look-up opens the file it finds (see
// resolveDosName), and the operation takes over the descriptor.
template <typename Operation>
uint16_t onResolved(const char* name, Operation operation, int openFlags = common::lookUpOnly) {
  common::DosView& view = linux_host::dosView();
  ResolvedName resolved;
  if (const uint16_t code = common::resolveDosName(view, name, resolved, false, openFlags); code != 0)
    return code;
  const uint16_t code = operation(resolved);
  if ((code != 2 && code != 3) || !resolved.remembered) return code;
  if (const uint16_t fresh = common::resolveDosName(view, name, resolved, true, openFlags); fresh != 0)
    return fresh;
  return operation(resolved);
}

// The look-up opens the file with the flags of the access: an existing file costs one open and
// one look at the open file, and what was looked at is what is open.
uint16_t openFile(const char* name, Access access, FileHandle& handle) {
  const bool readWrite = access == Access::readWrite;
  return onResolved(
      name,
      [&](const ResolvedName& resolved) -> uint16_t {
        switch (resolved.kind) {
          case ResolvedName::Kind::missingEntry: return 2;
          case ResolvedName::Kind::hostEntry:
            return openEntry(resolved.hostPath.c_str(), readWrite, false, handle, &resolved);
          default: return openDevice(resolved, handle);
        }
      },
      readWrite ? O_RDWR : O_RDONLY);
}

namespace {

// What the look-up found of a host entry, or what stat says where it found nothing.
uint16_t hostEntryInfo(const ResolvedName& resolved, EntryInfo& info) {
  info = resolved.info;
  if (resolved.haveInfo) return 0;
  struct stat host;
  if (const int error = linux_host::sys::stat(resolved.hostPath.c_str(), host); error != 0)
    return dosError(error);
  info = linux_host::entryInfoOf(host);
  return 0;
}

// Creates a new regular file, O_CREAT with O_EXCL: an entry that is there, a symbolic link too
// (never followed, dangling or not), fails with codeFileExists.
uint16_t createExclusive(const char* hostPath, FileHandle& handle) {
  int fd = -1;
  const int error = linux_host::sys::open(hostPath, O_RDWR | O_CREAT | O_EXCL, fd);
  if (error == EEXIST) return codeFileExists;
  if (error != 0) return dosError(error);
  if (const uint16_t code = handOut(fd, handle); code != 0) return code;
  rememberKind(fd, S_IFREG, 0);  // what O_EXCL made: a new regular file
  return 0;
}

}  // namespace

// A file is there for what the program means to do with it, as the host's own programs judge:
// one that it only reads (an import source, msginf) when this user may read it, read-only or
// not; one that it writes to (a message file, an export target) when it is there at all, the
// write then failing with 5 where the file is read-only. A file opened for reading and writing
// at once (the tag file) keeps the DOS rule: it is there when that open would succeed, so a
// directory or a file without its owner-write bit is not; a file of another user that its
// owner may write is, when this user may read it (see openReadWrite). A directory is never
// there as a file. The host is asked without an open: what the look-up found, and whether this
// user may read and write it. For writing, a file that an earlier look-up of the run found (the
// message file, as its full path was made) is taken as found: the open that follows asks again.
uint16_t testFile(const char* name, Access access, bool& present) {
  present = false;
  const uint16_t code = onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    if (uint16_t answer = 0; common::answeredWithoutEntry(resolved, answer)) return answer;
    if (access == Access::write && resolved.haveIdentity && !resolved.haveInfo)
      return resolved.isDirectory ? 5 : 0;
    EntryInfo info;
    if (const uint16_t failure = hostEntryInfo(resolved, info); failure != 0) return failure;
    if (info.kind == EntryKind::directory) return 5;
    if (access == Access::readOnly) return dosError(linux_host::sys::access(resolved.hostPath.c_str(), R_OK));
    if (access == Access::write) return 0;
    if (info.kind == EntryKind::file && !info.ownerMayWrite) return 5;
    const int error = linux_host::sys::access(resolved.hostPath.c_str(), R_OK | W_OK);
    if (error != EACCES || !ownerMayWrite(info)) return dosError(error);
    return dosError(linux_host::sys::access(resolved.hostPath.c_str(), R_OK));
  });
  present = code == 0;
  return 0;
}

// A file of another user that its owner may write counts as there for reading and writing in
// the DOS view, though the host lets this user only read it (a shared tag file).
bool userMayWrite(const char* name) {
  return onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
           if (resolved.kind != ResolvedName::Kind::hostEntry) return 0;
           return dosError(linux_host::sys::access(resolved.hostPath.c_str(), W_OK));
         }) == 0;
}

uint16_t createFile(const char* name, FileHandle& handle) {
  return onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    switch (resolved.kind) {
      case ResolvedName::Kind::hostEntry: return openEntry(resolved.hostPath.c_str(), true, true, handle);
      case ResolvedName::Kind::missingEntry: {
        if (resolved.invalidName) return 3;
        // A file that appeared meanwhile is not emptied without the read-only test.
        const uint16_t code = createExclusive(resolved.hostPath.c_str(), handle);
        if (code == codeFileExists) return openEntry(resolved.hostPath.c_str(), true, true, handle);
        return code;
      }
      default: return openDevice(resolved, handle);
    }
  });
}

// O_CREAT with O_EXCL: an entry that is there, a symbolic link too (never followed, dangling
// or not), fails the create. Another user's link planted in a shared directory while the run
// waited for a lock is no way into a file of this user's.
uint16_t createNewFile(const char* name, FileHandle& handle) {
  return onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    switch (resolved.kind) {
      case ResolvedName::Kind::hostEntry: return codeFileExists;
      case ResolvedName::Kind::missingEntry: {
        if (resolved.invalidName) return 3;
        return createExclusive(resolved.hostPath.c_str(), handle);
      }
      default: return openDevice(resolved, handle);
    }
  });
}

// Files are shared among the users of the machine: a file that is only read needs only read
// access.
Access readingAccess() { return Access::readOnly; }

uint16_t fileAttributes(const char* name, uint8_t& attributes) {
  attributes = 0;
  return onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    if (uint16_t answer = 0; common::answeredWithoutEntry(resolved, answer)) return answer;
    EntryInfo info;
    if (const uint16_t failure = hostEntryInfo(resolved, info); failure != 0) return failure;
    if (info.kind == EntryKind::directory) {
      attributes = attributeDirectory;
    } else {
      attributes = static_cast<uint8_t>(attributeArchive |
                                        (info.ownerMayWrite ? 0 : attributeReadOnly));
    }
    return 0;
  });
}

namespace {

// The host file a name reaches, as its look-up found it, for comparing: 0, or 2 when the name
// reaches no host file.
uint16_t hostIdentity(const ResolvedName& resolved, EntryInfo& info) {
  if (resolved.kind != ResolvedName::Kind::hostEntry) return 0;
  if (resolved.haveIdentity) {
    info = resolved.info;
    return 0;
  }
  struct stat host;
  if (linux_host::sys::stat(resolved.hostPath.c_str(), host) != 0) return 2;
  info = linux_host::entryInfoOf(host);
  return 0;
}

}  // namespace

bool sameFile(const char* first, const char* second) {
  ResolvedName::Kind a{};
  ResolvedName::Kind b{};
  EntryInfo infoA;
  EntryInfo infoB;
  if (onResolved(first, [&](const ResolvedName& r) { a = r.kind; return hostIdentity(r, infoA); }) !=
          0 ||
      onResolved(second, [&](const ResolvedName& r) { b = r.kind; return hostIdentity(r, infoB); }) !=
          0)
    return false;
  if (a != b) return false;
  switch (a) {
    case ResolvedName::Kind::nullDevice:
    case ResolvedName::Kind::consoleDevice: return true;
    case ResolvedName::Kind::hostEntry: break;
    default: return false;
  }
  return infoA.volume == infoB.volume && infoA.entry == infoB.entry;
}

bool standardStreamIsFile(FileHandle stream, const char* name) {
  struct stat host;
  if (linux_host::sys::fstat(static_cast<int>(stream), host) != 0 || !S_ISREG(host.st_mode))
    return false;
  const EntryInfo streamInfo = linux_host::entryInfoOf(host);
  EntryInfo info;
  bool hostEntry = false;
  if (onResolved(name, [&](const ResolvedName& r) {
        hostEntry = r.kind == ResolvedName::Kind::hostEntry;
        return hostIdentity(r, info);
      }) != 0 ||
      !hostEntry)
    return false;
  return info.volume == streamInfo.volume && info.entry == streamInfo.entry;
}

uint8_t currentDrive() { return common::currentDriveIndex(linux_host::dosView()); }

uint16_t currentDirectory(uint8_t drive, char (&directory)[65]) {
  directory[0] = 0;
  const common::DosView& view = linux_host::dosView();
  const uint8_t index =
      drive == 0 ? common::currentDriveIndex(view) : static_cast<uint8_t>(drive - 1);
  if (!common::driveExists(view, index)) return 15;
  const std::string_view text = common::driveDirectory(view, index);
  const size_t length = std::min<size_t>(text.size(), sizeof directory - 1);
  std::memcpy(directory, text.data(), length);
  directory[length] = 0;
  return 0;
}

}  // namespace platform
