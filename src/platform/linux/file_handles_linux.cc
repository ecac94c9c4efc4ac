// The handles the Linux file services hand out. See file_handles_linux.h.
#include "platform/linux/file_handles_linux.h"

#include "platform/linux/system.h"

namespace platform::linux_host {

namespace {

// What is kept about one handle handed out, from the open to the close.
struct OpenHandle {
  bool used = false;
  bool kindKnown = false;  // kind holds what the host said the handle is
  bool console = false;
  bool writeDenied = false;
  HandleKind kind;  // kind.fd is the handle's descriptor while used
};

OpenHandle openHandles[mostOpenFiles];

OpenHandle* openHandle(int fd) {
  for (OpenHandle& open : openHandles) {
    if (open.used && open.kind.fd == fd) return &open;
  }
  return nullptr;
}

// The entry of the descriptor, taken from the free ones when it has none; null when the table
// is full.
OpenHandle* entryFor(int fd) {
  if (OpenHandle* open = openHandle(fd)) return open;
  for (OpenHandle& open : openHandles) {
    if (!open.used) {
      open = OpenHandle();
      open.used = true;
      open.kind.fd = fd;
      return &open;
    }
  }
  return nullptr;
}

}  // namespace

bool isStream(const struct stat& info) {
  return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
}

bool isNullDevice(const struct stat& info) {
  static const dev_t nullDevice = [] {
    struct stat device;
    return sys::stat("/dev/null", device) == 0 ? device.st_rdev : dev_t(0);
  }();
  return S_ISCHR(info.st_mode) && info.st_rdev == nullDevice;
}

uint16_t handOut(int fd, FileHandle& handle) {
  if (fd > 0xFFFF || entryFor(fd) == nullptr) {
    sys::close(fd);
    return 4;
  }
  handle = static_cast<FileHandle>(fd);
  return 0;
}

// A descriptor that was not handed out here (one the process was started with) is kept too
// while there is room; without room the host is asked each time.
void rememberKind(int fd, mode_t mode, dev_t device, off_t size) {
  OpenHandle* open = entryFor(fd);
  if (open == nullptr) return;
  HandleKind& kind = open->kind;
  kind = HandleKind();
  kind.fd = fd;
  kind.type = static_cast<mode_t>(mode & S_IFMT);
  kind.device = device;
  kind.size = S_ISREG(mode) ? size : -1;
  open->kindKnown = true;
}

HandleKind* knownHandle(FileHandle handle) {
  OpenHandle* open = openHandle(handle);
  return open != nullptr && open->kindKnown ? &open->kind : nullptr;
}

void noteMove(FileHandle handle) {
  if (HandleKind* kind = knownHandle(handle)) kind->moved = true;
}

int kindOf(FileHandle handle, struct stat& info) {
  if (const HandleKind* kind = knownHandle(handle)) {
    info.st_mode = kind->type;
    info.st_rdev = kind->device;
    return 0;
  }
  if (const int error = sys::fstat(handle, info); error != 0) return error;
  if (handle > lastProcessHandle) rememberKind(handle, info.st_mode, info.st_rdev);
  return 0;
}

void noteConsoleHandle(int fd) {
  if (OpenHandle* open = entryFor(fd)) open->console = true;
}

bool isConsoleHandle(FileHandle handle) {
  const OpenHandle* open = openHandle(handle);
  return open != nullptr && open->console;
}

void noteWriteDenied(int fd) {
  if (OpenHandle* open = entryFor(fd)) open->writeDenied = true;
}

bool refusesWrites(FileHandle handle) {
  const OpenHandle* open = openHandle(handle);
  return open != nullptr && open->writeDenied;
}

bool forgetHandle(FileHandle handle) {
  OpenHandle* open = openHandle(handle);
  if (open == nullptr) return false;
  const bool console = open->console;
  open->used = false;
  return console;
}

}  // namespace platform::linux_host
