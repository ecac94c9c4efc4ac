// The terminal is switched to single-key input without echo: Enter gives CR, the interrupt key
// stays the interrupt key (it is Ctrl-Break here), the suspend key stays the suspend key (the
// run is suspended, see suspendConsole), and the quit, literal-next and flow-control keys become
// ordinary keys as on the PC. The output processing stays as the user has it, so that another
// program writing to the same terminal meanwhile (the reader of an export to standard output)
// gets its line ends as always; the screen does not count on what a line feed does to the
// column. putConsoleBack puts the terminal modes back after the screen has put back what it
// changed; it is the one place that does so, at every end of the run.
#include "platform/linux/terminal_linux.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string_view>

#include "platform/common/screen_model.h"
#include "platform/linux/breaks_linux.h"
#include "platform/linux/keyboard_linux.h"
#include "platform/linux/locale_linux.h"
#include "platform/linux/system.h"

namespace platform::linux_host {

namespace {

// Attempts in a row that write nothing (each an interruption or a full device) before the output
// is given up, so that a terminal that stopped taking bytes cannot hold the run in a loop.
constexpr int maxStalls = 100;
constexpr int maxRestoreAttempts = 100;

int terminalFd = -1;
int outputFd = 2;
int keyFd = 0;
termios savedModes;
volatile sig_atomic_t started = 0;
volatile sig_atomic_t modesChanged = 0;
volatile sig_atomic_t restored = 0;

// A terminal can place its cursor unless TERM says otherwise: unset, empty or "dumb" (a printing
// terminal, an editor's shell buffer).
bool terminalPlacesCursor() {
  const char* value = ::getenv("TERM");
  const std::string_view name = value != nullptr ? value : "";
  return !name.empty() && name != "dumb";
}

// Takes the terminal for the run from the modes it has (savedModes).
void takeModes() {
  termios modes = savedModes;
  modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
  modes.c_lflag |= ISIG | NOFLSH;  // output already written is not thrown away at a break
  modes.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP));
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  modes.c_cc[VLNEXT] = _POSIX_VDISABLE;
  modesChanged = 1;
  sys::tcsetattr(terminalFd, TCSANOW, modes);
}

bool openTerminal() {
  int fd = -1;
  if (sys::open("/dev/tty", O_RDWR, fd) != 0) return false;
  if (sys::tcgetattr(fd, savedModes) != 0) {
    sys::close(fd);
    return false;
  }
  terminalFd = outputFd = keyFd = fd;
  started = 1;  // from here on a signal that ends the run puts the terminal back
  takeModes();
  return true;
}

// Work for a job-control signal is done only outside the console's own writes and reads and
// the putting back, so that it never cuts into them.
volatile sig_atomic_t busy = 0;

struct Busy {
  Busy() { busy = busy + 1; }
  ~Busy() { busy = busy - 1; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

void writeAll(int fd, const char* data, size_t count) {
  int stalls = 0;
  while (count > 0 && stalls < maxStalls) {
    size_t written = 0;
    const int error = sys::write(fd, data, count, written);
    if (error == 0 && written > 0) {
      data += written;
      count -= written;
      stalls = 0;
      continue;
    }
    ++stalls;
    if (error == EINTR) continue;  // a break came: the rest still goes out
    if (error != EAGAIN) return;   // a screen that cannot be written to loses the output
    pollfd descriptor{fd, POLLOUT, 0};  // a descriptor that does not wait: until it takes more
    int ready = 0;
    sys::poll(&descriptor, 1, -1, ready);
  }
}

void writeToConsole(const char* bytes, size_t count) {
  const Busy writing;
  writeAll(outputFd, bytes, count);
}

bool windowSize(unsigned& columns, unsigned& rows) {
  return terminalFd >= 0 && sys::windowSize(terminalFd, columns, rows) == 0;
}

common::TerminalDevice device = {common::DeviceKind::noTerminal, localeIsUtf8, 0, writeToConsole,
                                 windowSize, awaitCursorReport, unicodeWidth, readTypedKey};

}  // namespace

const common::TerminalDevice& openConsole() {
  installBreakHandlers();
  const bool placesCursor = terminalPlacesCursor();
  if (openTerminal()) {
    installJobControlHandlers();
    device.kind = placesCursor ? common::DeviceKind::terminal : common::DeviceKind::lineTerminal;
    const cc_t key = savedModes.c_cc[VEOF];
    device.endOfInputKey = key < 0x20 ? static_cast<uint8_t>(key) : 0;  // a control key, or none
    return device;
  }
  outputFd = 2;
  keyFd = 0;
  started = 1;
  return device;
}

const common::TerminalDevice& openPlainConsole() {
  device.kind = common::DeviceKind::noTerminal;
  outputFd = 2;
  keyFd = -1;
  return device;
}

bool consoleUtf8() { return localeIsUtf8(); }

int keyDescriptor() { return keyFd; }

void discardTerminalInput() {
  if (terminalFd >= 0) sys::tcflush(terminalFd, TCIFLUSH);
}

// The end signals are held back while the console is put back, so that none cuts it short. With
// the terminal's modes as the run found them and nothing left to show, there is nothing that a
// signal could cut short: the putting back is only marked done.
void putConsoleBack(bool awaitLateAnswer) {
  if (started != 0 && restored == 0 && modesChanged == 0 && common::outputEmpty() &&
      common::screenFinished()) {
    restored = 1;
    return;
  }
  const Busy puttingBack;
  sigset_t previous;
  holdEndSignals(previous);
  if (started != 0 && restored == 0) {
    restored = 1;
    common::finishScreen(!awaitLateAnswer);  // an end by a signal: the cursor on a line of its own
    common::sendOutput();
    // Before the modes go back: with line input the answer would wait there for the shell.
    if (awaitLateAnswer) awaitLateCursorReport();
    if (modesChanged != 0) {
      // A second break may interrupt the wait for the output to drain; the modes go back all
      // the same.
      for (int attempt = 0; attempt < maxRestoreAttempts; ++attempt) {
        if (sys::tcsetattr(terminalFd, TCSADRAIN, savedModes) != EINTR) break;
      }
    }
  }
  releaseEndSignals(previous);
}

void restoreConsole() { putConsoleBack(true); }

bool consoleBusy() { return busy != 0; }

void keyboardReading(bool reading) { busy = busy + (reading ? 1 : -1); }

bool resizeConsole() {
  if (terminalFd < 0 || restored != 0) return true;
  const Busy resizing;
  return common::resizeScreen();
}

// The terminal is given back as the run found it (the screen left as at an end by a signal), the
// run stops as the suspend key asks, and once it goes on the terminal is taken again, from the
// modes it has then, and the screen drawn again.
void suspendConsole() {
  if (terminalFd < 0 || restored != 0) return;
  const Busy suspending;
  common::leaveScreen();
  for (int attempt = 0; attempt < maxRestoreAttempts; ++attempt) {
    if (sys::tcsetattr(terminalFd, TCSADRAIN, savedModes) != EINTR) break;
  }
  stopForSuspendKey();
  termios found;
  if (sys::tcgetattr(terminalFd, found) == 0) savedModes = found;
  takeModes();
  common::comeBackToScreen();
}

}  // namespace platform::linux_host
