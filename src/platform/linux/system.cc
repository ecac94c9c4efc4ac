/*
 * Wraps the kernel and C library calls of the Linux side so that callers get an error number
 * instead of having to read errno. The calls passed to retried are repeated after an interruption
 * for as long as retry allows it; fcntlLockUntil and listDirectory ask retry from loops of their
 * own, and the remaining wrappers report their first result. The hook interruptionWork, which
 * retry runs before a repeat, is shared by them all, so it has to be set before the first wait
 * that relies on it.
 */
#include "platform/linux/system.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string_view>

#include "platform/breaks.h"

namespace platform::linux_host::sys {

namespace {

void (*interruptionWork)() = nullptr;

// The error comes by value, so the hook may change errno without harm: a true answer leads to a
// new call. A pending break is looked at first, so the hook does not run then.
bool retry(int error) {
  if (error != EINTR || platform::breakRequested()) return false;
  if (interruptionWork != nullptr) interruptionWork();
  return true;
}

// Makes call() until it succeeds or fails other than by an interruption to be retried.
template <typename Call>
int retried(Call call) {
  for (;;) {
    if (call()) return 0;
    if (!retry(errno)) return errno;
  }
}

}  // namespace

void setInterruptionWork(void (*work)()) { interruptionWork = work; }

int stat(const char* path, struct stat& info) {
  return ::stat(path, &info) == 0 ? 0 : errno;
}

int fstat(int fd, struct stat& info) { return ::fstat(fd, &info) == 0 ? 0 : errno; }

int access(const char* path, int mode) {
  return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS) == 0 ? 0 : errno;
}

int open(const char* path, int flags, int& fd) {
  // A failed open leaves -1 in fd. The mode 0666 counts only when flags ask for the file to be
  // created.
  return retried([&] { return (fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, 0666)) >= 0; });
}

// A second close after EINTR could hit a number that has been given to another file meanwhile, so
// EINTR counts as closed.
int close(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

int read(int fd, void* buffer, size_t count, size_t& transferred) {
  ssize_t got = 0;
  const int error = retried([&] { return (got = ::read(fd, buffer, count)) >= 0; });
  // On failure got is -1, which as a size_t would be a huge count, so 0 is given instead. With
  // error 0, a count of 0 is the end of the input when count was not 0.
  transferred = error == 0 ? static_cast<size_t>(got) : 0;
  return error;
}

int pread(int fd, void* buffer, size_t count, off_t offset, size_t& transferred) {
  ssize_t got = 0;
  const int error = retried([&] { return (got = ::pread(fd, buffer, count, offset)) >= 0; });
  transferred = error == 0 ? static_cast<size_t>(got) : 0;
  return error;
}

int write(int fd, const void* buffer, size_t count, size_t& transferred) {
  ssize_t put = 0;
  const int error = retried([&] { return (put = ::write(fd, buffer, count)) >= 0; });
  // A short write is a success: if 4 of 10 bytes are taken, the result is 0 with transferred 4,
  // and the caller has to send the other 6.
  transferred = error == 0 ? static_cast<size_t>(put) : 0;
  return error;
}

int pwrite(int fd, const void* buffer, size_t count, off_t offset, size_t& transferred) {
  ssize_t put = 0;
  const int error = retried([&] { return (put = ::pwrite(fd, buffer, count, offset)) >= 0; });
  transferred = error == 0 ? static_cast<size_t>(put) : 0;
  return error;
}

int lseek(int fd, off_t offset, int whence, off_t& position) {
  position = ::lseek(fd, offset, whence);
  return position >= 0 ? 0 : errno;
}

int ftruncate(int fd, off_t length) {
  return retried([&] { return ::ftruncate(fd, length) == 0; });
}

int mapMemory(size_t count, void*& memory) {
  memory = ::mmap(nullptr, count, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null; callers get a null pointer instead.
  if (memory != MAP_FAILED) return 0;
  memory = nullptr;
  return errno;
}

int unmapMemory(void* memory, size_t count) { return ::munmap(memory, count) == 0 ? 0 : errno; }

int fcntlLock(int fd, int command, struct flock& lock) {
  return retried([&] { return ::fcntl(fd, command, &lock) == 0; });
}

int fcntlLockUntil(int fd, int command, struct flock& lock, const timespec& until) {
  for (;;) {
    if (::fcntl(fd, command, &lock) == 0) return 0;
    if (!retry(errno)) return errno;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // The seconds decide, and the nanoseconds only when the seconds are equal: with until at 10 s
    // 500 ns, 10 s 499 ns tries again, while 10 s 500 ns and 11 s 0 ns give up. As until is a
    // fixed moment, repeats do not lengthen the wait.
    if (now.tv_sec > until.tv_sec || (now.tv_sec == until.tv_sec && now.tv_nsec >= until.tv_nsec))
      return ETIMEDOUT;
  }
}

// The entries come straight from the kernel (getdents64), a buffer at a time: no stream of the
// C library and its allocation around them.
int listDirectory(const char* path, bool (*add)(void* context, std::string_view name), void* context) {
  int fd = -1;
  if (const int error = open(path, O_RDONLY | O_DIRECTORY | O_NONBLOCK, fd); error != 0)
    return error;
  // The buffer is static and the names handed out point into it, so add must copy what it keeps
  // and must not list a directory itself.
  alignas(4096) static char entries[16384];  // whole pages: a short listing touches one
  int error = 0;
  for (;;) {
    const ssize_t got = ::getdents64(fd, entries, sizeof entries);
    if (got < 0 && retry(errno)) continue;
    if (got <= 0) {
      // A count of 0 is the end of the directory, not an error.
      error = got < 0 ? errno : 0;
      break;
    }
    for (size_t at = 0; at < static_cast<size_t>(got) && error == 0;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      const std::string_view name(entry->d_name);
      if (name != "." && name != ".." && !add(context, name)) error = ENOMEM;
      // Records differ in length: after one of 24 bytes and one of 32, the third starts at 56.
      at += entry->d_reclen;
    }
    if (error != 0) break;
  }
  close(fd);
  return error;
}

int realpath(const char* path, common::HostPath& resolved) {
  char buffer[PATH_MAX];
  if (::realpath(path, buffer) == nullptr) return errno;
  resolved = buffer;
  return resolved.cut() ? ENAMETOOLONG : 0;
}

int mkdir(const char* path, mode_t mode) {
  return ::mkdir(path, mode) == 0 ? 0 : errno;
}

// Read straight into the path, which has room for any the host gives (PATH_MAX bytes).
static_assert(common::HostPath::roomSize >= PATH_MAX);
int getcwd(common::HostPath& path) {
  const bool read = ::getcwd(path.room(), common::HostPath::roomSize) != nullptr;
  // Saved at once, before clear can disturb errno.
  const int error = errno;
  if (!read) {
    path.clear();
    return error;
  }
  path.adoptRoom();
  return 0;
}

int tcgetattr(int fd, termios& modes) {
  return retried([&] { return ::tcgetattr(fd, &modes) == 0; });
}

int tcsetattr(int fd, int when, const termios& modes) {
  // The C library reports success when any of the requested changes was made, so 0 does not prove
  // that all were.
  return retried([&] { return ::tcsetattr(fd, when, &modes) == 0; });
}

int windowSize(int fd, unsigned& columns, unsigned& rows) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return errno;
  // A terminal that does not know its size may report 0 here with success.
  columns = size.ws_col;
  rows = size.ws_row;
  return 0;
}

int ppoll(pollfd& descriptor, const timespec* timeout, const sigset_t& mask, int& ready) {
  // Not repeated here: any signal that ends the wait reaches the caller as EINTR, with ready at
  // -1.
  ready = ::ppoll(&descriptor, 1, timeout, &mask);
  return ready >= 0 ? 0 : errno;
}

int poll(pollfd* descriptors, nfds_t count, int timeoutMs, int& ready) {
  ready = 0;
  return retried([&] { return (ready = ::poll(descriptors, count, timeoutMs)) >= 0; });
}

int tcflush(int fd, int queue) { return ::tcflush(fd, queue) == 0 ? 0 : errno; }

int sigaction(int number, const struct sigaction* action, struct sigaction* previous) {
  return ::sigaction(number, action, previous) == 0 ? 0 : errno;
}

int sigprocmask(int how, const sigset_t* set, sigset_t* previous) {
  return ::sigprocmask(how, set, previous) == 0 ? 0 : errno;
}

int raise(int number) { return ::raise(number) == 0 ? 0 : errno; }

int setitimer(int which, const itimerval& value, itimerval* previous) {
  return ::setitimer(which, &value, previous) == 0 ? 0 : errno;
}

int clockRealtime(timespec& now) { return ::clock_gettime(CLOCK_REALTIME, &now) == 0 ? 0 : errno; }
int clockMonotonic(timespec& now) { return ::clock_gettime(CLOCK_MONOTONIC, &now) == 0 ? 0 : errno; }

// localtime_r need not read the time zone itself, hence the tzset before it. It fails when the
// year does not fit.
int localtime(time_t seconds, tm& local) {
  ::tzset();
  return ::localtime_r(&seconds, &local) != nullptr ? 0 : errno;
}

void exit(int status) { ::_exit(status); }

}  // namespace platform::linux_host::sys
