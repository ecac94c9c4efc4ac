#include "platform/linux/breaks_linux.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <time.h>

#include <initializer_list>

#include "platform/breaks.h"
#include "platform/linux/blocks_linux.h"
#include "platform/linux/system.h"
#include "platform/linux/terminal_linux.h"

namespace platform {

namespace {

volatile sig_atomic_t breakFlag = 0;

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr size_t endSignalCount = sizeof endSignals / sizeof endSignals[0];

volatile sig_atomic_t suspendFlag = 0;
volatile sig_atomic_t resizeFlag = 0;

void onInterrupt(int) { breakFlag = 1; }
void onSuspendKey(int) { suspendFlag = 1; }
void onResize(int) { resizeFlag = 1; }

// A system call interrupted by a signal: before it is made again, the work of a job-control
// signal.
void afterInterruption() { linux_host::doJobControlWork(); }

// While the end signals' handlers are put in place, one of them that comes is only noted: it may
// be one that the run was started with ignored (as under nohup), which only the call that puts
// the handler in place tells. Its mark is indexed as endSignals.
volatile sig_atomic_t installingEndHandlers = 0;
volatile sig_atomic_t cameWhileInstalling[endSignalCount] = {};

void onEndSignal(int number) {
  if (installingEndHandlers != 0) {
    for (size_t i = 0; i < endSignalCount; ++i) {
      if (endSignals[i] == number) cameWhileInstalling[i] = 1;
    }
    return;
  }
  const int error = errno;
  linux_host::diskBlocks.writeOutAfterSignal();  // what the run has done is in its files
  linux_host::putConsoleBack(false);
  errno = error;
  // SA_RESETHAND has put the default action back: the process ends with it.
  linux_host::sys::raise(number);
}

}  // namespace

bool breakRequested() { return breakFlag != 0; }
void clearBreakRequest() { breakFlag = 0; }

namespace linux_host {

void installBreakHandlers() {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = onInterrupt;
  action.sa_flags = 0;  // no SA_RESTART: a key wait returns for the break
  sys::sigaction(SIGINT, &action, nullptr);

  // Each end signal's handler is set in the call that reads what the signal did before; one
  // inherited ignored (as under nohup) gets that back at once, and one that came in between is
  // dropped, as the ignored signal it was. One that came to a handler put in place for it ends
  // the run now, as the handler would have (SA_RESETHAND has put the default action back).
  action.sa_handler = onEndSignal;
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  bool ignored[endSignalCount] = {};
  installingEndHandlers = 1;
  for (size_t i = 0; i < endSignalCount; ++i) {
    struct sigaction before;
    if (sys::sigaction(endSignals[i], &action, &before) == 0 && before.sa_handler == SIG_IGN) {
      ignored[i] = true;
      sys::sigaction(endSignals[i], &before, nullptr);
    }
  }
  installingEndHandlers = 0;
  for (size_t i = 0; i < endSignalCount; ++i) {
    if (cameWhileInstalling[i] == 0) continue;
    cameWhileInstalling[i] = 0;
    if (!ignored[i]) onEndSignal(endSignals[i]);
  }
}

void requestBreak() { breakFlag = 1; }

void installJobControlHandlers() {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait returns for the work
  struct Handled {
    int number;
    void (*handler)(int);
  };
  for (const Handled& handled : {Handled{SIGTSTP, onSuspendKey}, Handled{SIGWINCH, onResize}}) {
    const int number = handled.number;
    action.sa_handler = handled.handler;
    struct sigaction before;
    if (sys::sigaction(number, &action, &before) == 0 && before.sa_handler == SIG_IGN)
      sys::sigaction(number, &before, nullptr);
  }
  sys::setInterruptionWork(afterInterruption);
}

bool doJobControlWork() {
  if ((suspendFlag == 0 && resizeFlag == 0) || consoleBusy()) return false;
  bool done = false;
  if (suspendFlag != 0) {
    suspendFlag = 0;
    suspendConsole();
    done = true;
  }
  if (resizeFlag != 0) {
    resizeFlag = 0;
    if (resizeConsole()) {
      done = true;
    } else {
      resizeFlag = 1;  // for the next flush
    }
  }
  return done;
}

void stopForSuspendKey() {
  struct sigaction standard;
  memset(&standard, 0, sizeof standard);
  sigemptyset(&standard.sa_mask);
  standard.sa_handler = SIG_DFL;
  struct sigaction ours;
  sys::sigaction(SIGTSTP, &standard, &ours);
  sigset_t suspend;
  sigset_t previous;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  sys::sigprocmask(SIG_UNBLOCK, &suspend, &previous);
  sys::raise(SIGTSTP);  // stopped here until the shell lets the run go on
  sys::sigprocmask(SIG_SETMASK, &previous, nullptr);
  sys::sigaction(SIGTSTP, &ours, nullptr);
}

Wait waitForInput(int fd, int timeoutMs) {
  sigset_t interrupt;
  sigset_t previous;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  const timespec wait{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
  for (;;) {
    // SIGINT stays blocked from the test of the flag until ppoll waits, so that a break arriving
    // in between still ends the wait.
    sys::sigprocmask(SIG_BLOCK, &interrupt, &previous);
    if (breakFlag != 0) {
      sys::sigprocmask(SIG_SETMASK, &previous, nullptr);
      return Wait::broken;
    }
    pollfd descriptor{fd, POLLIN, 0};
    int ready = 0;
    const int error = sys::ppoll(descriptor, timeoutMs < 0 ? nullptr : &wait, previous, ready);
    sys::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (error == EINTR && doJobControlWork()) return Wait::interrupted;
    if (error == EINTR || error == EAGAIN) continue;  // the flag is tested again
    if (error != 0) return Wait::failed;
    return ready == 0 ? Wait::timedOut : Wait::ready;
  }
}

void holdEndSignals(sigset_t& previous) {
  sigset_t held;
  sigemptyset(&held);
  for (const int number : endSignals) sigaddset(&held, number);
  sys::sigprocmask(SIG_BLOCK, &held, &previous);
}

void releaseEndSignals(const sigset_t& previous) { sys::sigprocmask(SIG_SETMASK, &previous, nullptr); }

}  // namespace linux_host

}  // namespace platform
