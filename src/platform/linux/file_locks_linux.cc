// Locks of the Linux file services: whole-file record locks of the open file description
// (F_OFD_SETLK), which also hold between machines on a network file system.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>

#include "platform/breaks.h"
#include "platform/file_services.h"
#include "platform/linux/dos_errors.h"
#include "platform/linux/file_handles_linux.h"
#include "platform/linux/system.h"

namespace platform {

namespace {

using linux_host::dosError;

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


// True for a pipe or socket that the run was given as its standard output or error, which the
// user names as /dev/stdout or /dev/stderr.
bool isStandardStream(FileHandle handle) {
  struct stat info;
  if (linux_host::sys::fstat(handle, info) != 0) return false;
  for (const int standard : {1, 2}) {
    struct stat given;
    if (linux_host::sys::fstat(standard, given) == 0 && given.st_dev == info.st_dev &&
        given.st_ino == info.st_ino)
      return true;
  }
  return false;
}

// Sets the lock, waiting at most waitMilliseconds; 0 or the errno of the failure, ETIMEDOUT for
// a wait that ran out.
int waitForLock(int fd, struct flock lock, uint32_t waitMilliseconds) {
  if (waitMilliseconds == waitForever) return setLock(fd, lock, true);
  timespec until{};
  if (const int error = linux_host::sys::clockMonotonic(until); error != 0) return error;
  until.tv_sec += static_cast<time_t>(waitMilliseconds / 1000);
  until.tv_nsec += static_cast<long>(waitMilliseconds % 1000) * 1000000L;
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  const int error = linux_host::sys::fcntlLockUntil(fd, F_OFD_SETLKW, lock, until);
  if (error != EINVAL) return error;
  return linux_host::sys::fcntlLockUntil(fd, F_SETLKW, lock, until);
}

}  // namespace

// Whole-file locks: from byte 0 to wherever the file ends, now or later. A try without waiting
// comes first, so that a run with no other run about never arms the wait's timer.
//
// A pipe or socket in the file system (a FIFO made with mkfifo, a socket) is no file to be held
// for writing: what is written there goes to whoever reads it, or nowhere. An exclusive lock on
// one fails with 5, so that a message file of that kind is refused before anything is written
// into it; the run's own standard output or error (named /dev/stdout) is written as it is.
uint16_t lockFile(FileHandle handle, LockKind kind, uint32_t waitMilliseconds) {
  if (handle <= linux_host::lastProcessHandle || linux_host::isConsoleHandle(handle)) return 0;
  struct stat info;
  if (const int error = linux_host::kindOf(handle, info); error != 0) return dosError(error);
  if ((S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) && kind == LockKind::exclusive)
    return isStandardStream(handle) ? 0 : 5;
  if (!S_ISREG(info.st_mode)) return 0;
  if (kind == LockKind::exclusive && linux_host::refusesWrites(handle)) return 5;
  struct flock lock;
  memset(&lock, 0, sizeof lock);
  lock.l_type = kind == LockKind::exclusive ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  const int error = setLock(handle, lock, false);
  if (error != EAGAIN && error != EACCES) return dosError(error);
  if (waitMilliseconds == 0) return codeLockViolation;
  if (breakRequested()) return dosError(EINTR);
  const WaitTicks ticks;
  const int waited = waitForLock(handle, lock, waitMilliseconds);
  return waited == ETIMEDOUT ? codeLockViolation : dosError(waited);
}

}  // namespace platform
