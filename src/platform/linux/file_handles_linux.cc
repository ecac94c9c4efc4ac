// The handles the Linux file services hand out. See file_handles_linux.h.
#include "platform/linux/file_handles_linux.h"

#include <algorithm>
#include <vector>

#include "platform/linux/system.h"

namespace platform::linux_host {

namespace {

std::vector<int> consoleHandles;
std::vector<int> writeDeniedHandles;
std::vector<HandleKind> handleKinds;

bool holds(const std::vector<int>& handles, FileHandle handle) {
  return std::find(handles.begin(), handles.end(), handle) != handles.end();
}

void forget(std::vector<int>& handles, FileHandle handle) {
  if (const auto found = std::find(handles.begin(), handles.end(), handle); found != handles.end())
    handles.erase(found);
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
  if (fd > 0xFFFF) {
    sys::close(fd);
    return 4;
  }
  handle = static_cast<FileHandle>(fd);
  return 0;
}

void rememberKind(int fd, mode_t mode, dev_t device, off_t size) {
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

void noteConsoleHandle(int fd) { consoleHandles.push_back(fd); }

bool isConsoleHandle(FileHandle handle) { return holds(consoleHandles, handle); }

void noteWriteDenied(int fd) { writeDeniedHandles.push_back(fd); }

bool refusesWrites(FileHandle handle) { return holds(writeDeniedHandles, handle); }

bool forgetHandle(FileHandle handle) {
  handleKinds.erase(std::remove_if(handleKinds.begin(), handleKinds.end(),
                                   [&](const HandleKind& kind) { return kind.fd == handle; }),
                    handleKinds.end());
  forget(writeDeniedHandles, handle);
  if (!isConsoleHandle(handle)) return false;
  forget(consoleHandles, handle);
  return true;
}

}  // namespace platform::linux_host
