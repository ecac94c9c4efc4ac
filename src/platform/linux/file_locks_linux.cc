// Locks of the Linux file services: whole-file record locks of the open file description
// (F_OFD_SETLK), which also hold between machines on a network file system.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>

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

}  // namespace

// Whole-file locks: from byte 0 to wherever the file ends, now or later. A try without waiting
// comes first, so that a run with no other run about never arms the wait's timer.
uint16_t lockFile(FileHandle handle, LockKind kind) {
  if (handle <= linux_host::lastProcessHandle || linux_host::isConsoleHandle(handle)) return 0;
  struct stat info;
  if (const int error = linux_host::kindOf(handle, info); error != 0) return dosError(error);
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
  if (breakRequested()) return dosError(EINTR);
  const WaitTicks ticks;
  return dosError(setLock(handle, lock, true));
}

}  // namespace platform
