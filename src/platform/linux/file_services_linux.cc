// The file services of the host seam on Linux: DOS handles are host file descriptors, names go
// through the DOS view (dos_view.h), and host errors become DOS codes through dosError
// (dos_errors.h). Locks are POSIX record locks, which also hold between machines on a network
// file system.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/breaks.h"
#include "platform/file_services.h"
#include "platform/common/console_rows.h"
#include "platform/linux/blocks_linux.h"
#include "platform/linux/dos_errors.h"
#include "platform/linux/dos_view.h"
#include "platform/linux/system.h"

namespace platform {

namespace {

using linux_host::dosError;
using linux_host::ResolvedName;

// Handles opened on CON. They are descriptors of /dev/null, so their numbers stay unique among
// the open descriptors; their reads and writes are the console's (common/console_rows.h).
std::vector<int> consoleHandles;

// Handles on files of other users that their owner may write and this user may not: open for
// reading only, so every write to them fails with 5 (access denied).
std::vector<int> writeDeniedHandles;

bool holds(const std::vector<int>& handles, FileHandle handle) {
  return std::find(handles.begin(), handles.end(), handle) != handles.end();
}

void forget(std::vector<int>& handles, FileHandle handle) {
  if (const auto found = std::find(handles.begin(), handles.end(), handle); found != handles.end())
    handles.erase(found);
}

bool isConsoleHandle(FileHandle handle) { return holds(consoleHandles, handle); }

bool isNullDevice(const struct stat& info) {
  static const dev_t nullDevice = [] {
    struct stat device;
    return linux_host::sys::stat("/dev/null", device) == 0 ? device.st_rdev : dev_t(0);
  }();
  return S_ISCHR(info.st_mode) && info.st_rdev == nullDevice;
}

// Descriptors 0 to 2 belong to the process and are never closed here.
constexpr FileHandle lastProcessHandle = 2;

// Reads and writes go straight through; positions mean nothing on these.
bool isStream(const struct stat& info) {
  return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
}

// What a handle opened here is (its file type and device) does not change while it is open,
// so the host is asked once per handle; the answer is dropped when the handle is closed. The
// process's own handles are asked each time: the process may change what they stand for.
//
// A seek from the start of a regular file is kept with the handle instead of being made at
// once, and the read that follows is made at that place (pread): a record drawn costs one
// system call, not a seek and a read. Any other operation that depends on the host's position
// (a second read, a write, a cut, a seek from elsewhere than the end) makes the seek first.
enum class KeptSeek : uint8_t { none, kept, readAfter };
struct HandleKind {
  int fd = -1;
  mode_t type = 0;  // the S_IFMT bits
  dev_t device = 0;
  KeptSeek seek = KeptSeek::none;  // readAfter: place is where the read at the kept place ended
  off_t place = 0;
  bool moved = false;  // a read, write or seek was asked: the position may be past the start
  off_t size = -1;     // a regular file: its size when it was opened
};
std::vector<HandleKind> handleKinds;

void rememberKind(int fd, mode_t mode, dev_t device, off_t size = -1) {
  HandleKind& kind = handleKinds.emplace_back();
  kind.fd = fd;
  kind.type = static_cast<mode_t>(mode & S_IFMT);
  kind.device = device;
  kind.size = S_ISREG(mode) ? size : -1;
}

HandleKind* knownHandle(FileHandle handle) {
  for (HandleKind& kind : handleKinds) {
    if (kind.fd == handle) return &kind;
  }
  return nullptr;
}

// A read, write or seek of the handle: the position may be past the start from now on.
void noteMove(FileHandle handle) {
  if (HandleKind* kind = knownHandle(handle)) kind->moved = true;
}

int kindOf(FileHandle handle, struct stat& info) {
  if (const HandleKind* kind = knownHandle(handle)) {
    info.st_mode = kind->type;
    info.st_rdev = kind->device;
    return 0;
  }
  if (const int error = linux_host::sys::fstat(handle, info); error != 0) return error;
  if (handle > lastProcessHandle) rememberKind(handle, info.st_mode, info.st_rdev);
  return 0;
}

// Makes the seek kept with the handle, if any: the host's position is then the program's.
uint16_t makeKeptSeek(FileHandle handle) {
  HandleKind* kind = knownHandle(handle);
  if (kind == nullptr || kind->seek == KeptSeek::none) return 0;
  kind->seek = KeptSeek::none;
  off_t position = 0;
  return dosError(linux_host::sys::lseek(handle, kind->place, SEEK_SET, position));
}

// The read at the kept place: count bytes, fewer only at the end of the file.
uint16_t readAtKeptPlace(HandleKind& kind, void* buffer, uint16_t count, uint16_t& transferred) {
  size_t total = 0;
  int error = 0;
  while (total < count) {
    size_t part = 0;
    error = linux_host::sys::pread(kind.fd, static_cast<char*>(buffer) + total, count - total,
                              kind.place + static_cast<off_t>(total), part);
    if (error != 0 || part == 0) break;
    total += part;
  }
  kind.place += static_cast<off_t>(total);
  kind.seek = KeptSeek::readAfter;
  transferred = static_cast<uint16_t>(total);
  return dosError(error);
}

uint16_t handOut(int fd, FileHandle& handle) {
  if (fd > 0xFFFF) {  // beyond what a DOS handle can number
    linux_host::sys::close(fd);
    return 4;
  }
  handle = static_cast<FileHandle>(fd);
  return 0;
}

uint16_t openDevice(const ResolvedName& resolved, FileHandle& handle) {
  if (resolved.kind == ResolvedName::Kind::otherDevice) return 5;
  int fd = -1;
  if (const int error = linux_host::sys::open("/dev/null", O_RDWR, fd); error != 0)
    return dosError(error);
  if (const uint16_t code = handOut(fd, handle); code != 0) return code;
  if (resolved.kind == ResolvedName::Kind::consoleDevice) consoleHandles.push_back(fd);
  return 0;
}

// True for a regular file whose owner may write it: read-write in the DOS view, whoever runs.
bool ownerMayWrite(const struct stat& info) {
  return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) != 0;
}

// Opens for reading and writing; a file that the host lets this user read but not write, although
// its owner may write it, is opened for reading only, and writeDenied is set. firstError is the
// host's answer to an open for reading and writing made just before (0 when none was).
int openReadWrite(const std::string& path, int firstError, int& fd, bool& writeDenied) {
  writeDenied = false;
  const int error = firstError != 0 ? firstError : linux_host::sys::open(path, O_RDWR, fd);
  struct stat info;
  if (error != EACCES || linux_host::sys::stat(path, info) != 0 || !ownerMayWrite(info)) return error;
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
uint16_t openEntry(const std::string& path, bool readWrite, bool truncate, FileHandle& handle,
                   const ResolvedName* lookedUp = nullptr) {
  int fd = lookedUp != nullptr ? lookedUp->fd : -1;
  const int firstError = lookedUp != nullptr ? lookedUp->openError : 0;
  bool writeDenied = false;
  struct stat info;
  int error = 0;
  if (fd >= 0) {
    info = lookedUp->info;
  } else {
    const int opened = !readWrite  ? (firstError != 0 ? firstError
                                                      : linux_host::sys::open(path, O_RDONLY, fd))
                       : truncate ? linux_host::sys::open(path, O_RDWR, fd)
                                  : openReadWrite(path, firstError, fd, writeDenied);
    if (opened != 0) return dosError(opened);
    error = linux_host::sys::fstat(fd, info);
  }
  uint16_t code = dosError(error);
  if (error == 0 && (S_ISDIR(info.st_mode) ||
                     (readWrite && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) ||
                     (writeDenied && !ownerMayWrite(info)))) {
    code = 5;
  }
  if (code == 0 && truncate && S_ISREG(info.st_mode)) code = dosError(linux_host::sys::ftruncate(fd, 0));
  if (code != 0) {
    linux_host::sys::close(fd);
    return code;
  }
  code = handOut(fd, handle);
  if (code != 0) return code;
  rememberKind(fd, info.st_mode, info.st_rdev, truncate ? 0 : info.st_size);
  if (writeDenied) writeDeniedHandles.push_back(fd);
  return 0;
}

// ---- Locks ----------------------------------------------------------------------------------

// While a run waits for a lock, a timer interrupts the wait ten times a second, so that a
// Ctrl-Break that comes just before the wait begins still ends it.
void onWaitTick(int) {}

class WaitTicks {
 public:
  WaitTicks() {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    action.sa_handler = onWaitTick;
    action.sa_flags = 0;  // no SA_RESTART: the wait returns, and the break flag is tested
    armed_ = linux_host::sys::sigaction(SIGALRM, &action, &previousAction_) == 0;
    const itimerval tenth{{0, 100000}, {0, 100000}};
    if (armed_) linux_host::sys::setitimer(ITIMER_REAL, tenth, &previousTimer_);
  }
  ~WaitTicks() {
    if (!armed_) return;
    linux_host::sys::setitimer(ITIMER_REAL, previousTimer_, nullptr);
    linux_host::sys::sigaction(SIGALRM, &previousAction_, nullptr);
  }
  WaitTicks(const WaitTicks&) = delete;
  WaitTicks& operator=(const WaitTicks&) = delete;

 private:
  bool armed_ = false;
  struct sigaction previousAction_ {};
  itimerval previousTimer_{};
};

// Sets the lock, waiting or not: a lock of the open file description, which no other descriptor
// of the same file that the process closes can release; where the kernel lacks those, a lock of
// the process.
int setLock(int fd, struct flock lock, bool wait) {
  const int error = linux_host::sys::fcntlLock(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, lock);
  if (error != EINVAL) return error;
  return linux_host::sys::fcntlLock(fd, wait ? F_SETLKW : F_SETLK, lock);
}

}  // namespace

// Names are resolved as the run's earlier look-ups found them. When the host then says that
// the entry found is gone (the file, or a directory on its way, was removed or moved since),
// the name is resolved afresh, so that the code tells what is missing now: 2 for the file, 3
// for a directory on the way. With openFlags, the look-up opens the file it finds (see
// resolveDosName), and the operation takes over the descriptor.
template <typename Operation>
uint16_t onResolved(const char* name, Operation operation, int openFlags = linux_host::lookUpOnly) {
  ResolvedName resolved;
  if (const uint16_t code = linux_host::resolveDosName(name, resolved, false, openFlags); code != 0)
    return code;
  const uint16_t code = operation(resolved);
  if ((code != 2 && code != 3) || !resolved.remembered) return code;
  if (const uint16_t fresh = linux_host::resolveDosName(name, resolved, true, openFlags); fresh != 0)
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
            return openEntry(resolved.hostPath, readWrite, false, handle, &resolved);
          default: return openDevice(resolved, handle);
        }
      },
      readWrite ? O_RDWR : O_RDONLY);
}

// A file is there, on the DOS rule, when an open for reading and writing would succeed: a
// directory or a file without its owner-write bit is not; a file of another user that its
// owner may write is, when this user may read it (see openReadWrite). The host is asked
// without an open: what the look-up found, and whether this user may read and write it.
uint16_t testFile(const char* name, Access, bool& present) {
  present = false;
  const uint16_t code = onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    switch (resolved.kind) {
      case ResolvedName::Kind::missingEntry: return 2;
      case ResolvedName::Kind::otherDevice: return 5;
      case ResolvedName::Kind::nullDevice:
      case ResolvedName::Kind::consoleDevice: return 0;
      case ResolvedName::Kind::hostEntry: break;
    }
    struct stat info = resolved.info;
    if (!resolved.haveInfo) {
      if (const int error = linux_host::sys::stat(resolved.hostPath, info); error != 0)
        return dosError(error);
    }
    if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)) return 5;
    const int error = linux_host::sys::access(resolved.hostPath, R_OK | W_OK);
    if (error != EACCES || !ownerMayWrite(info)) return dosError(error);
    return dosError(linux_host::sys::access(resolved.hostPath, R_OK));
  });
  present = code == 0;
  return 0;
}

uint16_t createFile(const char* name, FileHandle& handle) {
  return onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    switch (resolved.kind) {
      case ResolvedName::Kind::hostEntry: return openEntry(resolved.hostPath, true, true, handle);
      case ResolvedName::Kind::missingEntry: {
        if (resolved.invalidName) return 3;
        // O_EXCL: a file that appeared meanwhile is not emptied without the read-only test.
        int fd = -1;
        const int error = linux_host::sys::open(resolved.hostPath, O_RDWR | O_CREAT | O_EXCL, fd);
        if (error == EEXIST) return openEntry(resolved.hostPath, true, true, handle);
        if (error != 0) return dosError(error);
        if (const uint16_t code = handOut(fd, handle); code != 0) return code;
        rememberKind(fd, S_IFREG, 0);  // what O_EXCL made: a new regular file
        return 0;
      }
      default: return openDevice(resolved, handle);
    }
  });
}

namespace {

// A regular file is read ahead in blocks (common/blocks.h). Before a read of anything else,
// which may wait for data from outside, the writes held back are written out. A pipe may
// deliver less than is coming: unless the caller takes what has arrived (whole false), it is
// read until count bytes or the end came; only a terminal (a character device) always ends a
// read early, at the end of its line.
uint16_t read(FileHandle handle, void* buffer, uint16_t count, bool whole, uint16_t& transferred) {
  // A handle with a block is a disk file (the console never has one): the common case first.
  if (linux_host::diskBlocks.readFromBlock(handle, buffer, count)) {
    transferred = count;
    return 0;
  }
  transferred = 0;
  size_t got = 0;
  if (uint16_t code = 0; linux_host::diskBlocks.readThroughBlock(handle, buffer, count, got, code)) {
    transferred = static_cast<uint16_t>(got);
    return code;
  }
  // The first read, write or seek of a regular file's handle starts at the file's start: what
  // the file held when opened is what is left to read.
  const HandleKind* first = knownHandle(handle);
  const off_t bytesLeft = first != nullptr && !first->moved ? first->size : -1;
  noteMove(handle);
  if (isConsoleHandle(handle)) {
    const int error = common::readConsoleDevice(static_cast<uint8_t*>(buffer), count, got);
    transferred = static_cast<uint16_t>(got);
    return dosError(error);
  }
  if (HandleKind* known = knownHandle(handle); known != nullptr && known->seek != KeptSeek::none) {
    if (known->seek == KeptSeek::kept) return readAtKeptPlace(*known, buffer, count, transferred);
    if (const uint16_t code = makeKeptSeek(handle); code != 0) return code;
  }
  struct stat kind;
  if (handle > lastProcessHandle && kindOf(handle, kind) == 0 && S_ISREG(kind.st_mode)) {
    const uint16_t code = linux_host::diskBlocks.read(handle, buffer, count, got, bytesLeft);
    transferred = static_cast<uint16_t>(got);
    return code;
  }
  if (const uint16_t code = linux_host::diskBlocks.writeOutAll(); code != 0) return code;
  bool mayEndEarly = !whole;
  size_t total = 0;
  while (total < count) {
    size_t part = 0;
    if (const int error =
            linux_host::sys::read(handle, static_cast<char*>(buffer) + total, count - total, part);
        error != 0) {
      transferred = static_cast<uint16_t>(total);
      return dosError(error);
    }
    total += part;
    if (part == 0 || total == count) break;
    if (!mayEndEarly) {
      struct stat info;
      mayEndEarly = kindOf(handle, info) != 0 || S_ISCHR(info.st_mode);
    }
    if (mayEndEarly) break;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

}  // namespace

uint16_t readFile(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return read(handle, buffer, count, true, transferred);
}

uint16_t readAvailable(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred) {
  return read(handle, buffer, count, false, transferred);
}

uint16_t writeFile(FileHandle handle, const void* buffer, uint16_t count, uint16_t& transferred) {
  // A handle holding writes back took its block with a write that succeeded, so it may be
  // written: the common case first.
  if (count != 0 && linux_host::diskBlocks.writeIntoBlock(handle, buffer, count)) {
    transferred = count;
    return 0;
  }
  transferred = 0;
  noteMove(handle);
  if (holds(writeDeniedHandles, handle)) return 5;
  size_t put = 0;
  if (uint16_t code = 0; count != 0 && linux_host::diskBlocks.writeThroughBlock(handle, buffer, count, put, code)) {
    transferred = static_cast<uint16_t>(put);
    return code;
  }
  if (const uint16_t code = makeKeptSeek(handle); code != 0) return code;
  if (isConsoleHandle(handle)) {
    common::writeConsoleDevice(static_cast<const uint8_t*>(buffer), count);
    transferred = count;
    return 0;
  }
  struct stat kind;
  const bool blocked =
      handle > lastProcessHandle && kindOf(handle, kind) == 0 && S_ISREG(kind.st_mode);
  if (blocked && count != 0) {
    const uint16_t code = linux_host::diskBlocks.write(handle, buffer, count, put);
    transferred = static_cast<uint16_t>(put);
    return code;
  }
  if (count == 0) {
    struct stat info;
    if (const int error = kindOf(handle, info); error != 0) return dosError(error);
    if (!S_ISREG(info.st_mode)) return 0;
    if (const uint16_t code = linux_host::diskBlocks.settle(handle); code != 0) return code;
    off_t position = 0;
    if (const int error = linux_host::sys::lseek(handle, 0, SEEK_CUR, position); error != 0)
      return dosError(error);
    return dosError(linux_host::sys::ftruncate(handle, position));
  }
  size_t total = 0;
  while (total < count) {
    size_t part = 0;
    const int error =
        linux_host::sys::write(handle, static_cast<const char*>(buffer) + total, count - total, part);
    // A full disk takes fewer bytes than asked; that is for the caller to judge.
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) break;
    if (error != 0) {
      transferred = static_cast<uint16_t>(total);
      return dosError(error);
    }
    if (part == 0) break;
    total += part;
  }
  transferred = static_cast<uint16_t>(total);
  return 0;
}

uint16_t seekFile(FileHandle handle, int32_t offset, SeekOrigin origin, uint32_t& position) {
  position = 0;
  noteMove(handle);
  if (isConsoleHandle(handle)) return 0;
  struct stat info;
  if (const int error = kindOf(handle, info); error != 0) return dosError(error);
  if (isStream(info)) return 0;
  if (const uint16_t code = linux_host::diskBlocks.settle(handle); code != 0) return code;
  // From the start the offset counts as unsigned, so that positions up to 4 GiB - 1 are reached.
  const off_t distance =
      origin == SeekOrigin::start ? off_t(static_cast<uint32_t>(offset)) : off_t(offset);
  if (HandleKind* known = knownHandle(handle); known != nullptr) {
    if (origin == SeekOrigin::start && S_ISREG(known->type)) {
      known->seek = KeptSeek::kept;
      known->place = distance;
      position = static_cast<uint32_t>(offset);
      return 0;
    }
    // A seek from the end places the host's position itself.
    if (origin == SeekOrigin::end) known->seek = KeptSeek::none;
    if (const uint16_t code = makeKeptSeek(handle); code != 0) return code;
  }
  const int whence = origin == SeekOrigin::start     ? SEEK_SET
                     : origin == SeekOrigin::current ? SEEK_CUR
                                                     : SEEK_END;
  off_t result = 0;
  if (const int error = linux_host::sys::lseek(handle, distance, whence, result); error != 0)
    return dosError(error);
  position = static_cast<uint32_t>(static_cast<uint64_t>(result) & 0xFFFFFFFFu);
  return 0;
}

uint16_t fileSize(FileHandle handle, uint64_t& size) {
  size = 0;
  if (linux_host::diskBlocks.sizeOf(handle, size)) return 0;
  if (isConsoleHandle(handle)) return 0;
  if (const uint16_t code = linux_host::diskBlocks.writeOut(handle); code != 0) return code;
  struct stat info;
  if (const int error = linux_host::sys::fstat(handle, info); error != 0) return dosError(error);
  if (!isStream(info)) size = static_cast<uint64_t>(info.st_size);
  return 0;
}

uint16_t closeFile(FileHandle handle) {
  if (handle <= lastProcessHandle) return 0;
  const uint16_t held = linux_host::diskBlocks.settle(handle);
  handleKinds.erase(std::remove_if(handleKinds.begin(), handleKinds.end(),
                                   [&](const HandleKind& kind) { return kind.fd == handle; }),
                    handleKinds.end());
  if (isConsoleHandle(handle)) {
    forget(consoleHandles, handle);
    common::closeConsoleDevice();
  }
  forget(writeDeniedHandles, handle);
  const uint16_t closed = dosError(linux_host::sys::close(handle));
  return held != 0 ? held : closed;
}

// Whole-file locks: from byte 0 to wherever the file ends, now or later. A try without waiting
// comes first, so that a run with no other run about never arms the wait's timer.
uint16_t lockFile(FileHandle handle, LockKind kind) {
  if (handle <= lastProcessHandle || isConsoleHandle(handle)) return 0;
  struct stat info;
  if (const int error = kindOf(handle, info); error != 0) return dosError(error);
  if (!S_ISREG(info.st_mode)) return 0;
  if (kind == LockKind::exclusive && holds(writeDeniedHandles, handle)) return 5;
  struct flock lock;
  memset(&lock, 0, sizeof lock);
  lock.l_type = kind == LockKind::exclusive ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  const int error = setLock(handle, lock, false);
  if (error != EAGAIN && error != EACCES) return dosError(error);
  if (breakRequested()) return dosError(EINTR);
  const WaitTicks ticks;
  return dosError(setLock(handle, lock, true));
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
  if (const int error = kindOf(handle, info); error != 0) return dosError(error);
  if (S_ISCHR(info.st_mode)) {
    information = static_cast<uint16_t>(deviceCharacter | (isNullDevice(info) ? deviceNull : 0));
  }
  return 0;
}

uint16_t fileAttributes(const char* name, uint8_t& attributes) {
  attributes = 0;
  return onResolved(name, [&](const ResolvedName& resolved) -> uint16_t {
    switch (resolved.kind) {
      case ResolvedName::Kind::missingEntry: return 2;
      case ResolvedName::Kind::otherDevice: return 5;
      case ResolvedName::Kind::nullDevice:
      case ResolvedName::Kind::consoleDevice: return 0;
      case ResolvedName::Kind::hostEntry: break;
    }
    struct stat info = resolved.info;
    if (!resolved.haveInfo) {
      if (const int error = linux_host::sys::stat(resolved.hostPath, info); error != 0)
        return dosError(error);
    }
    if (S_ISDIR(info.st_mode)) {
      attributes = attributeDirectory;
    } else {
      attributes = static_cast<uint8_t>(attributeArchive |
                                        ((info.st_mode & S_IWUSR) == 0 ? attributeReadOnly : 0));
    }
    return 0;
  });
}

namespace {

// The host file a name reaches, as its look-up found it, for comparing: 0, or 2 when the name
// reaches no host file.
uint16_t hostIdentity(const ResolvedName& resolved, struct stat& info) {
  if (resolved.kind != ResolvedName::Kind::hostEntry) return 0;
  if (resolved.haveIdentity) {
    info = resolved.info;
    return 0;
  }
  return linux_host::sys::stat(resolved.hostPath, info) == 0 ? 0 : 2;
}

}  // namespace

bool sameFile(const char* first, const char* second) {
  ResolvedName a;
  ResolvedName b;
  struct stat infoA {};
  struct stat infoB {};
  if (onResolved(first, [&](const ResolvedName& r) { a = r; return hostIdentity(r, infoA); }) !=
          0 ||
      onResolved(second, [&](const ResolvedName& r) { b = r; return hostIdentity(r, infoB); }) !=
          0)
    return false;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ResolvedName::Kind::nullDevice:
    case ResolvedName::Kind::consoleDevice: return true;
    case ResolvedName::Kind::hostEntry: break;
    default: return false;
  }
  return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

uint8_t currentDrive() { return linux_host::currentDriveIndex(); }

uint16_t currentDirectory(uint8_t drive, char (&directory)[65]) {
  directory[0] = 0;
  const uint8_t index = drive == 0 ? linux_host::currentDriveIndex() : static_cast<uint8_t>(drive - 1);
  if (!linux_host::driveExists(index)) return 15;
  const std::string& text = linux_host::driveDirectory(index);
  const size_t length = std::min<size_t>(text.size(), sizeof directory - 1);
  std::memcpy(directory, text.data(), length);
  directory[length] = 0;
  return 0;
}

uint16_t writeOutHeldWrites() { return linux_host::diskBlocks.writeOutAll(); }

}  // namespace platform
