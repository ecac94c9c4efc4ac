// The file services of the host seam on Linux: DOS handles are host file descriptors, names go
// through the DOS view (dos_view.h), and host errors become DOS codes through dosError.
#include <errno.h>
#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/file_services.h"
#include "platform/posix/console_device_posix.h"
#include "platform/posix/dos_view.h"

namespace platform {

namespace {

using posix::dosError;
using posix::ResolvedName;

// Handles opened on CON. They are descriptors of /dev/null, so their numbers stay unique among
// the open descriptors; their reads and writes are the console's (console_device_posix.h).
std::vector<int> consoleHandles;

bool isConsoleHandle(FileHandle handle) {
  return std::find(consoleHandles.begin(), consoleHandles.end(), handle) != consoleHandles.end();
}

// Descriptors 0 to 2 belong to the process and are never closed here.
constexpr FileHandle lastProcessHandle = 2;

bool isNullDevice(const struct stat& info) {
  static const dev_t nullDevice = [] {
    struct stat device;
    return posix::hostStat("/dev/null", device) == 0 ? device.st_rdev : dev_t(0);
  }();
  return S_ISCHR(info.st_mode) && info.st_rdev == nullDevice;
}

// Reads and writes go straight through; positions mean nothing on these.
bool isStream(const struct stat& info) {
  return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
}

uint16_t handOut(int fd, FileHandle& handle) {
  if (fd > 0xFFFF) {  // beyond what a DOS handle can number
    posix::hostClose(fd);
    return 4;
  }
  handle = static_cast<FileHandle>(fd);
  return 0;
}

uint16_t openDevice(const ResolvedName& resolved, FileHandle& handle) {
  if (resolved.kind == ResolvedName::Kind::otherDevice) return 5;
  int fd = -1;
  if (const int error = posix::hostOpen("/dev/null", O_RDWR, fd); error != 0)
    return dosError(error);
  if (const uint16_t code = handOut(fd, handle); code != 0) return code;
  if (resolved.kind == ResolvedName::Kind::consoleDevice) consoleHandles.push_back(fd);
  return 0;
}

// Opens an existing host entry and applies the DOS rules on top of the host's: directories
// cannot be opened, and a file without its owner-write bit is read-only for everyone.
uint16_t openEntry(const std::string& path, bool readWrite, bool truncate, FileHandle& handle) {
  int fd = -1;
  if (const int error = posix::hostOpen(path, readWrite ? O_RDWR : O_RDONLY, fd); error != 0) {
    return dosError(error);
  }
  struct stat info;
  int error = posix::hostFileStat(fd, info);
  uint16_t code = dosError(error);
  if (error == 0 && (S_ISDIR(info.st_mode) ||
                     (readWrite && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0))) {
    code = 5;
  }
  if (code == 0 && truncate && S_ISREG(info.st_mode)) code = dosError(posix::hostTruncate(fd, 0));
  if (code != 0) {
    posix::hostClose(fd);
    return code;
  }
  return handOut(fd, handle);
}

}  // namespace

uint16_t openFile(const char* name, Access access, FileHandle& handle) {
  ResolvedName resolved;
  if (const uint16_t code = posix::resolveDosName(name, resolved); code != 0) return code;
  switch (resolved.kind) {
    case ResolvedName::Kind::missingEntry: return 2;
    case ResolvedName::Kind::hostEntry:
      return openEntry(resolved.hostPath, access == Access::readWrite, false, handle);
    default: return openDevice(resolved, handle);
  }
}

uint16_t createFile(const char* name, FileHandle& handle) {
  ResolvedName resolved;
  if (const uint16_t code = posix::resolveDosName(name, resolved); code != 0) return code;
  switch (resolved.kind) {
    case ResolvedName::Kind::hostEntry: return openEntry(resolved.hostPath, true, true, handle);
    case ResolvedName::Kind::missingEntry: {
      if (resolved.invalidName) return 3;
      // O_EXCL: a file that appeared meanwhile is not emptied without the read-only test.
      int fd = -1;
      const int error = posix::hostOpen(resolved.hostPath, O_RDWR | O_CREAT | O_EXCL, fd);
      if (error == EEXIST) return openEntry(resolved.hostPath, true, true, handle);
      if (error != 0) return dosError(error);
      return handOut(fd, handle);
    }
    default: return openDevice(resolved, handle);
  }
}

uint16_t readFile(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  transferred = 0;
  if (isConsoleHandle(handle)) {
    size_t got = 0;
    const int error = posix::readConsoleDevice(static_cast<uint8_t*>(buffer), count, got);
    transferred = static_cast<uint16_t>(got);
    return dosError(error);
  }
  // A pipe may deliver less than is coming; only a terminal (a character device) ends a read
  // early, at the end of its line.
  bool mayEndEarly = false;
  size_t total = 0;
  while (total < count) {
    size_t got = 0;
    if (const int error =
            posix::hostRead(handle, static_cast<char*>(buffer) + total, count - total, got);
        error != 0) {
      transferred = static_cast<uint16_t>(total);
      return dosError(error);
    }
    total += got;
    if (got == 0 || total == count) break;
    if (!mayEndEarly) {
      struct stat info;
      mayEndEarly = posix::hostFileStat(handle, info) != 0 || S_ISCHR(info.st_mode);
    }
    if (mayEndEarly) break;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

uint16_t writeFile(FileHandle handle, const void* buffer, uint16_t count, uint16_t& transferred) {
  transferred = 0;
  if (isConsoleHandle(handle)) {
    posix::writeConsoleDevice(static_cast<const uint8_t*>(buffer), count);
    transferred = count;
    return 0;
  }
  if (count == 0) {
    struct stat info;
    if (const int error = posix::hostFileStat(handle, info); error != 0) return dosError(error);
    if (!S_ISREG(info.st_mode)) return 0;
    off_t position = 0;
    if (const int error = posix::hostSeek(handle, 0, SEEK_CUR, position); error != 0)
      return dosError(error);
    return dosError(posix::hostTruncate(handle, position));
  }
  size_t total = 0;
  while (total < count) {
    size_t put = 0;
    const int error =
        posix::hostWrite(handle, static_cast<const char*>(buffer) + total, count - total, put);
    // A full disk takes fewer bytes than asked; that is for the caller to judge.
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) break;
    if (error != 0) {
      transferred = static_cast<uint16_t>(total);
      return dosError(error);
    }
    if (put == 0) break;
    total += put;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

uint16_t seekFile(FileHandle handle, int32_t offset, SeekOrigin origin, uint32_t& position) {
  position = 0;
  if (isConsoleHandle(handle)) return 0;
  struct stat info;
  if (const int error = posix::hostFileStat(handle, info); error != 0) return dosError(error);
  if (isStream(info)) return 0;
  // From the start the offset counts as unsigned, so that positions up to 4 GiB - 1 are reached.
  const off_t distance =
      origin == SeekOrigin::start ? off_t(static_cast<uint32_t>(offset)) : off_t(offset);
  const int whence = origin == SeekOrigin::start     ? SEEK_SET
                     : origin == SeekOrigin::current ? SEEK_CUR
                                                     : SEEK_END;
  off_t result = 0;
  if (const int error = posix::hostSeek(handle, distance, whence, result); error != 0)
    return dosError(error);
  position = static_cast<uint32_t>(static_cast<uint64_t>(result) & 0xFFFFFFFFu);
  return 0;
}

uint16_t fileSize(FileHandle handle, uint32_t& size) {
  size = 0;
  if (isConsoleHandle(handle)) return 0;
  struct stat info;
  if (const int error = posix::hostFileStat(handle, info); error != 0) return dosError(error);
  if (!isStream(info)) size = static_cast<uint32_t>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFFu);
  return 0;
}

uint16_t closeFile(FileHandle handle) {
  if (handle <= lastProcessHandle) return 0;
  if (const auto found = std::find(consoleHandles.begin(), consoleHandles.end(), handle);
      found != consoleHandles.end()) {
    consoleHandles.erase(found);
    posix::closeConsoleDevice();
  }
  return dosError(posix::hostClose(handle));
}

uint16_t deviceInformation(FileHandle handle, uint16_t& information) {
  information = 0;
  if (isConsoleHandle(handle)) {
    // A character device of its own: the program reads and writes it as a file, through the
    // handle, and the host shows it apart from the program's own output.
    information = deviceCharacter;
    return 0;
  }
  struct stat info;
  if (const int error = posix::hostFileStat(handle, info); error != 0) return dosError(error);
  if (S_ISCHR(info.st_mode)) {
    information = static_cast<uint16_t>(deviceCharacter | (isNullDevice(info) ? deviceNull : 0));
  }
  return 0;
}

uint16_t fileAttributes(const char* name, uint8_t& attributes) {
  attributes = 0;
  ResolvedName resolved;
  if (const uint16_t code = posix::resolveDosName(name, resolved); code != 0) return code;
  switch (resolved.kind) {
    case ResolvedName::Kind::missingEntry: return 2;
    case ResolvedName::Kind::otherDevice: return 5;
    case ResolvedName::Kind::nullDevice:
    case ResolvedName::Kind::consoleDevice: return 0;
    case ResolvedName::Kind::hostEntry: break;
  }
  struct stat info;
  if (const int error = posix::hostStat(resolved.hostPath, info); error != 0)
    return dosError(error);
  if (S_ISDIR(info.st_mode)) {
    attributes = attributeDirectory;
  } else {
    attributes = static_cast<uint8_t>(attributeArchive |
                                      ((info.st_mode & S_IWUSR) == 0 ? attributeReadOnly : 0));
  }
  return 0;
}

bool sameFile(const char* first, const char* second) {
  ResolvedName a;
  ResolvedName b;
  if (posix::resolveDosName(first, a) != 0 || posix::resolveDosName(second, b) != 0) return false;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ResolvedName::Kind::nullDevice:
    case ResolvedName::Kind::consoleDevice: return true;
    case ResolvedName::Kind::hostEntry: break;
    default: return false;
  }
  struct stat infoA;
  struct stat infoB;
  return posix::hostStat(a.hostPath, infoA) == 0 && posix::hostStat(b.hostPath, infoB) == 0 &&
         infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

uint8_t currentDrive() { return posix::currentDriveIndex(); }

uint16_t currentDirectory(uint8_t drive, char (&directory)[65]) {
  directory[0] = 0;
  const uint8_t index = drive == 0 ? posix::currentDriveIndex() : static_cast<uint8_t>(drive - 1);
  if (!posix::driveExists(index)) return 15;
  const std::string& text = posix::driveDirectory(index);
  const size_t length = std::min<size_t>(text.size(), sizeof directory - 1);
  std::memcpy(directory, text.data(), length);
  directory[length] = 0;
  return 0;
}

}  // namespace platform
