// Every system call that the Linux side of the host seam makes, wrapped once, named like the
// call. Each wrapper returns 0 or the errno of the failure; results come back through reference
// parameters. Never included above the seam.
//
// One interruption policy for all of them: a call interrupted by a signal is made again, unless
// the interruption was Ctrl-Break (the break notification is pending). Then it fails with EINTR,
// so that a wait for a pipe, a device or a key that never comes cannot keep the run from its
// break stop. close is the exception: Linux releases the descriptor even when it reports EINTR.
#pragma once
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <termios.h>
#include <time.h>

#include <string>
#include <string_view>

#include "platform/common/host_directory.h"

namespace platform::linux_host::sys {

// Work to do after a call was interrupted by a signal and before it is made again (the console's
// work for a job-control signal, done while the run waits); none unless set.
void setInterruptionWork(void (*work)());

// ---- Files ----------------------------------------------------------------------------------

int stat(const char* path, struct stat& info);  // follows symbolic links
int fstat(int fd, struct stat& info);
// Whether this user may read (R_OK) or write (W_OK) the entry, as an open would judge it: by
// the effective user and groups (faccessat with AT_EACCESS).
int access(const char* path, int mode);
// Opens with O_CLOEXEC and O_NOCTTY added; a created file gets mode 0666 less the umask.
int open(const char* path, int flags, int& fd);
int close(int fd);
int read(int fd, void* buffer, size_t count, size_t& transferred);
// Reads at offset without moving the position.
int pread(int fd, void* buffer, size_t count, off_t offset, size_t& transferred);
int write(int fd, const void* buffer, size_t count, size_t& transferred);
// Writes at offset without moving the position; safe in a signal handler.
int pwrite(int fd, const void* buffer, size_t count, off_t offset, size_t& transferred);
int lseek(int fd, off_t offset, int whence, off_t& position);
int ftruncate(int fd, off_t length);
// A record lock (fcntl): F_OFD_SETLK and F_OFD_SETLKW, the locks of the open file description,
// or F_SETLK and F_SETLKW, those of the process, as command says.
int fcntlLock(int fd, int command, struct flock& lock);
// As fcntlLock with a command that waits, given up at the monotonic time until: ETIMEDOUT then.
// Only a signal ends the wait early (the wait's timer), and the time is looked at then.
int fcntlLockUntil(int fd, int command, struct flock& lock, const timespec& until);
// Hands each name in a directory except "." and ".." to add, in the order the kernel gives
// them, until add returns false: ENOMEM then.
int listDirectory(const char* path, bool (*add)(void* context, std::string_view name), void* context);
// ENAMETOOLONG when the path resolved does not fit.
int realpath(const char* path, common::HostPath& resolved);
int mkdir(const char* path, mode_t mode);  // the mode less the umask
int getcwd(common::HostPath& path);  // ENAMETOOLONG when the path does not fit

// ---- Memory ---------------------------------------------------------------------------------

// Anonymous private memory of count bytes, zero-filled, its pages taken as they are touched.
int mapMemory(size_t count, void*& memory);
int unmapMemory(void* memory, size_t count);

// ---- Terminal -------------------------------------------------------------------------------

int tcgetattr(int fd, termios& modes);
int tcsetattr(int fd, int when, const termios& modes);
int windowSize(int fd, unsigned& columns, unsigned& rows);  // ioctl TIOCGWINSZ
// Waits for one descriptor with the signal mask set to mask for the wait; ready receives the
// count of ready descriptors (0 at the time-out). A null timeout waits for ever.
int ppoll(pollfd& descriptor, const timespec* timeout, const sigset_t& mask, int& ready);
// Waits up to timeoutMs (for ever when negative) for any of count descriptors; ready as for
// ppoll. A timeout of 0 only looks: a descriptor that is not open gets POLLNVAL.
int poll(pollfd* descriptors, nfds_t count, int timeoutMs, int& ready);
int tcflush(int fd, int queue);  // throws away input not yet read (TCIFLUSH) or output not sent

// ---- Signals --------------------------------------------------------------------------------

int sigaction(int number, const struct sigaction* action, struct sigaction* previous);
int sigprocmask(int how, const sigset_t* set, sigset_t* previous);
int raise(int number);  // to the calling thread

// ---- Time -----------------------------------------------------------------------------------

int setitimer(int which, const itimerval& value, itimerval* previous);

int clockRealtime(timespec& now);
int clockMonotonic(timespec& now);
// The local time of seconds, with the time zone read afresh (tzset), so that a changed TZ counts.
int localtime(time_t seconds, tm& local);

// ---- Process --------------------------------------------------------------------------------

[[noreturn]] void exit(int status);  // _exit: no handlers, no buffers of the C library

}  // namespace platform::linux_host::sys
