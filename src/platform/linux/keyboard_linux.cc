// The seam's keyboard on Linux: the bytes of the terminal (or of standard input without one),
// decoded into PC keys. An extended key gives character 0 and its PC scan code; the terminal's
// sequences for the cursor, editing and function keys are decoded, other sequences are swallowed
// whole; a UTF-8 character gives its byte of the PC character set where it has one, else nothing.
// A Ctrl-Break ends a key wait with both codes 0. Without a terminal the end of standard input
// acts as Ctrl-Break, so that a prompt can never wait for ever.
//
// The answer to the start-up cursor-position query may come after the start has stopped waiting
// for it (a slow link): until it has come, a sequence of its form is that answer, never a key.
#include <errno.h>
#include <string.h>
#include <time.h>

#include "platform/keyboard.h"
#include "platform/linux/breaks_linux.h"
#include "platform/linux/keyboard_linux.h"
#include "platform/common/screen_model.h"
#include "platform/linux/system.h"
#include "platform/linux/terminal_linux.h"

namespace platform {

namespace {

constexpr int answerWaitMs = 200;   // for the answer to the cursor-position query
constexpr int lateAnswerMs = 1000;  // for it at the end of the run, counted from the query
constexpr int sequenceWaitMs = 50;  // for the next byte of a key's sequence
constexpr int answerRounds = 64;    // reads of input while looking for the answer

enum Fill : int { filled = 0, timedOut = -1, keysEnded = -2, breakArrived = -3 };

uint8_t input[512];
size_t inputStart = 0;
size_t inputEnd = 0;

bool answerAwaited = false;
timespec queryTime = {0, 0};

// Waits up to timeoutMs (for ever when negative) for bytes from the keyboard and adds them to
// the input buffer.
Fill fillInput(int timeoutMs) {
  if (inputStart == inputEnd) inputStart = inputEnd = 0;
  if (inputEnd == sizeof input && inputStart > 0) {
    memmove(input, input + inputStart, inputEnd - inputStart);
    inputEnd -= inputStart;
    inputStart = 0;
  }
  if (inputEnd == sizeof input) return filled;
  const int fd = linux_host::keyDescriptor();
  const size_t endBefore = inputEnd;
  for (;;) {
    switch (linux_host::waitForInput(fd, timeoutMs)) {
      case linux_host::Wait::broken: return breakArrived;
      case linux_host::Wait::timedOut: return timedOut;
      case linux_host::Wait::failed: return keysEnded;
      case linux_host::Wait::interrupted:
        // The console's work for a signal may have read keys with its cursor report.
        if (inputEnd != endBefore) return filled;
        continue;
      case linux_host::Wait::ready: break;
    }
    if (inputEnd == sizeof input) return filled;
    size_t got = 0;
    linux_host::keyboardReading(true);
    const int error = linux_host::sys::read(fd, input + inputEnd, sizeof input - inputEnd, got);
    linux_host::keyboardReading(false);
    if (error == 0 && got > 0) {
      inputEnd += got;
      return filled;
    }
    if (error == EINTR || error == EAGAIN) continue;  // a break is seen by the wait
    return keysEnded;
  }
}

// The next byte from the keyboard, or what ended the wait for it.
int readByte(int timeoutMs) {
  while (inputStart == inputEnd) {
    if (const Fill result = fillInput(timeoutMs); result != filled) return result;
  }
  return input[inputStart++];
}

// Takes the first answer out of the buffer; false when none is complete there.
bool takeCursorReport(unsigned& row, unsigned& column) {
  common::CursorReport report;
  if (!common::findCursorReport(input + inputStart, inputEnd - inputStart, report)) return false;
  uint8_t* const answer = input + inputStart + report.start;
  memmove(answer, answer + report.length, inputEnd - (inputStart + report.start + report.length));
  inputEnd -= report.length;
  row = report.row;
  column = report.column;
  answerAwaited = false;
  return true;
}

int millisecondsSinceQuery() {
  timespec now;
  if (linux_host::sys::clockMonotonic(now) != 0) return lateAnswerMs;
  return static_cast<int>((now.tv_sec - queryTime.tv_sec) * 1000 +
                          (now.tv_nsec - queryTime.tv_nsec) / 1000000);
}

}  // namespace

namespace linux_host {

common::KeyRead readTypedKey(common::TypedKey& typed) {
  typed = {{0, 0}, 0, 0};
  common::KeyDecoder decoder;
  common::startKeys(decoder, false);
  bool inside = false;  // within the sequence of a key: the next byte must come soon
  for (;;) {
    const int b = readByte(inside ? sequenceWaitMs : -1);
    if (b == breakArrived) return common::KeyRead::broken;
    if (b < 0 && !inside) return common::KeyRead::ended;  // without a time limit only the end times out
    // Only a byte beyond ASCII asks the locale whether it is UTF-8: most keys never load it.
    if (b >= 0x80) decoder.utf8 = consoleUtf8();
    const common::KeyStep step =
        b < 0 ? common::endKey(decoder) : common::decodeKeyByte(decoder, static_cast<uint8_t>(b));
    if (step.byteLeft) --inputStart;  // the first byte of the next key
    const bool began = !inside;
    inside = step.progress == common::KeyProgress::more;
    if (inside) continue;
    if (step.cursorReport && answerAwaited) {
      answerAwaited = false;  // the late answer: dropped
      continue;
    }
    if (step.progress == common::KeyProgress::key) {
      typed = {step.key, step.codePoint, 0};
      return common::KeyRead::key;
    }
    if (step.codePoint != 0) {
      typed.codePoint = step.codePoint;
      return common::KeyRead::text;
    }
    if (began && b >= 0x80 && !consoleUtf8()) {
      typed.byte = static_cast<uint8_t>(b);
      return common::KeyRead::text;
    }
  }
}

bool awaitCursorReport(unsigned& row, unsigned& column) {
  answerAwaited = true;
  if (sys::clockMonotonic(queryTime) != 0) queryTime = {0, 0};
  for (int round = 0; round < answerRounds; ++round) {
    if (fillInput(answerWaitMs) != filled) return false;
    if (takeCursorReport(row, column)) return true;
  }
  return false;
}

void awaitLateCursorReport() {
  unsigned row = 0;
  unsigned column = 0;
  while (answerAwaited && !takeCursorReport(row, column)) {
    const int left = lateAnswerMs - millisecondsSinceQuery();
    if (left <= 0) return;
    if (inputEnd == sizeof input) inputStart = inputEnd = 0;  // keys no one will read
    if (fillInput(left) != filled) return;
  }
}

}  // namespace linux_host

void keyboardRead(uint8_t& character, uint8_t& scanCode) {
  character = 0;
  scanCode = 0;
  linux_host::doJobControlWork();
  common::showBeforeKeyWait();
  common::TypedKey typed;
  for (;;) {
    switch (linux_host::readTypedKey(typed)) {
      case common::KeyRead::key:
        character = typed.key.character;
        scanCode = typed.key.scanCode;
        return;
      case common::KeyRead::text: continue;  // no key on the PC keyboard
      case common::KeyRead::ended: linux_host::requestBreak(); return;  // acts as Ctrl-Break
      case common::KeyRead::broken: return;
    }
  }
}

void keyboardDiscard() {
  unsigned row = 0;
  unsigned column = 0;
  takeCursorReport(row, column);  // a late answer among the keys has come all the same
  inputStart = inputEnd = 0;
  linux_host::discardTerminalInput();
}

}  // namespace platform
