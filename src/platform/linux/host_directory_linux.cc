// The host's directories as the DOS view sees them, by Linux's calls. See host_directory_linux.h.
#include "platform/linux/host_directory_linux.h"

#include <errno.h>
#include <string.h>

#include "platform/common/dos_view_drives.h"
#include "platform/linux/dos_errors.h"
#include "platform/linux/system.h"

namespace platform::linux_host {

namespace {

using common::EntryInfo;
using common::EntryKind;

// A name that the listing has no room for fails the listing: the DOS code of ENOMEM is 8.
bool addListed(void* listing, std::string_view name) {
  return static_cast<common::Listing*>(listing)->add(name, std::string_view());
}

// Holds no room of its own: the working directory is the caller's text, for as long as the view
// is being set up (the one time the view asks for it), or, with none given, the process's own,
// read straight into the view's path; so the object is a constant of a few bytes, written by
// nothing at start.
class LinuxDirectories final : public common::HostDirectory {
 public:
  const char* givenWorkingDirectory = nullptr;
  WorkingDirectory form = WorkingDirectory::toResolve;
  int workingDirectoryError = 0;  // the host's answer when its working directory was not read

  uint16_t list(const char* directory, common::Listing& listing) override {
    return dosError(sys::listDirectory(directory, addListed, &listing));
  }

  uint16_t look(const char* path, EntryInfo& info) override {
    struct stat host;
    if (const int error = sys::stat(path, host); error != 0) return dosError(error);
    info = entryInfoOf(host);
    return 0;
  }

  uint16_t canonical(const char* path, common::HostPath& resolved) override {
    return dosError(sys::realpath(path, resolved));
  }

  // A working directory that does not fit was refused when it was given.
  uint16_t workingDirectory(common::HostPath& path) override {
    if (givenWorkingDirectory == nullptr) {
      workingDirectoryError = sys::getcwd(path);
      return workingDirectoryError == 0 ? 0 : 3;
    }
    if (strlen(givenWorkingDirectory) > common::HostPath::capacity()) return 3;
    if (form == WorkingDirectory::canonical || sys::realpath(givenWorkingDirectory, path) != 0)
      path = givenWorkingDirectory;
    return 0;
  }

  // Anonymous memory reserved without swap behind it (sys::mapMemory): only the pages that the
  // tables fill are ever taken.
  // Under a limit of the address space (ulimit -v) a smaller room is taken, down to 4 MiB.
  char* mapTableRoom(size_t& size) override {
    for (size = size_t{1} << 30; size >= (size_t{4} << 20); size /= 4) {
      void* room = nullptr;
      if (sys::mapMemory(size, room) == 0) return static_cast<char*>(room);
    }
    return nullptr;
  }
  void unmapTableRoom(char* room, size_t size) override { sys::unmapMemory(room, size); }

  // An open that fails other than for a missing entry is answered by a look-up by name, its
  // failure kept for the caller's own open.
  uint16_t lookByOpening(const char* path, int how, EntryInfo& info, intptr_t& handle,
                         int& openError) override {
    openError = 0;
    handle = noHandle;
    int fd = -1;
    int error = sys::open(path, how, fd);
    if (error == 0) {
      struct stat host;
      error = sys::fstat(fd, host);
      if (error == 0) {
        info = entryInfoOf(host);
        handle = fd;
        return 0;
      }
      sys::close(fd);
    }
    if (error == ENOENT) return 2;
    openError = error;
    return look(path, info);
  }

  void close(intptr_t handle) override { sys::close(static_cast<int>(handle)); }
};

constinit LinuxDirectories directories;
constinit common::DosView view;

}  // namespace

EntryInfo entryInfoOf(const struct stat& info) {
  EntryInfo entry;
  entry.kind = S_ISREG(info.st_mode)                             ? EntryKind::file
               : S_ISDIR(info.st_mode)                           ? EntryKind::directory
               : S_ISCHR(info.st_mode)                           ? EntryKind::characterDevice
               : S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ? EntryKind::stream
                                                                 : EntryKind::other;
  entry.ownerMayWrite = (info.st_mode & S_IWUSR) != 0;
  entry.size = static_cast<uint64_t>(info.st_size);
  entry.volume = static_cast<uint64_t>(info.st_dev);
  entry.entry = static_cast<uint64_t>(info.st_ino);
  entry.deviceNumber = static_cast<uint64_t>(info.st_rdev);
  return entry;
}

mode_t fileTypeOf(EntryKind kind) {
  switch (kind) {
    case EntryKind::file: return S_IFREG;
    case EntryKind::directory: return S_IFDIR;
    case EntryKind::characterDevice: return S_IFCHR;
    case EntryKind::stream: return S_IFIFO;
    case EntryKind::other: break;
  }
  return S_IFBLK;
}

common::DosView& dosView() { return view; }

bool setUpDosView(const common::DriveRoots& roots, const char* workingDirectory,
                  common::ViewProblem& problem, WorkingDirectory form) {
  directories.givenWorkingDirectory = workingDirectory;
  directories.form = form;
  const bool setUp = common::setUpDosView(view, directories, roots, problem);
  directories.givenWorkingDirectory = nullptr;
  return setUp;
}

bool setUpDosViewHere(const common::DriveRoots& roots, common::ViewProblem& problem,
                      int& workingDirectoryError) {
  directories.givenWorkingDirectory = nullptr;
  directories.workingDirectoryError = 0;
  const bool setUp = common::setUpDosView(view, directories, roots, problem);
  workingDirectoryError = directories.workingDirectoryError;
  return setUp;
}

}  // namespace platform::linux_host
