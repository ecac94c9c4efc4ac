// The Ctrl-Break notification on Linux and the signals around it. Ctrl-Break is SIGINT: the
// terminal's interrupt key or a kill. Its handler only sets the flag of the notification, and a
// key wait that it interrupts ends. SIGTERM, SIGHUP and SIGQUIT (where the run did not inherit
// them ignored) put the console back and then end the process by their default action.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <signal.h>

namespace platform::linux_host {

// Installs the handlers described above. They stay until the process ends: putting back what
// SIGINT did before would change nothing but the end of a break that comes at the last moment.
void installBreakHandlers();

// Sets the notification as Ctrl-Break does: the end of the keys acts as a break.
void requestBreak();

// With the console on a terminal: the suspend key (SIGTSTP) and a change of the window's size
// (SIGWINCH), where the run did not inherit them ignored. Their handlers only note the signal;
// the console does the work (doJobControlWork) when the run waits (a system call interrupted by
// one of them), at the screen's next flush and before a key wait.
void installJobControlHandlers();

// Does the work of the signals noted since the last call, unless the console is busy (then it
// stays noted). True when it did some.
bool doJobControlWork();

// Stops the process as the suspend key does; returns once it goes on.
void stopForSuspendKey();

enum class Wait : unsigned char { ready, timedOut, broken, failed, interrupted };

// Waits up to timeoutMs (for ever when negative) until fd has input (or its end) to read. A break
// pending before the wait or arriving during it ends it with Wait::broken; failed is a descriptor
// that cannot be waited for; interrupted: the console did work for a signal meanwhile (and may
// have read input of its own), so the caller looks again.
Wait waitForInput(int fd, int timeoutMs);

// Holds back the signals that end the run until releaseEndSignals, so that putting the console
// back is never cut short by one of them; previous receives the signal mask to go back to.
void holdEndSignals(sigset_t& previous);
void releaseEndSignals(const sigset_t& previous);

}  // namespace platform::linux_host
