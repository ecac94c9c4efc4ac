// The console without a terminal, over arbitrary bytes. The first input byte chooses the part:
//
// - even: the screen. The rest is a list of operations (text, cursor moves, numbers, progress
//   figures, cursor shape). After each the cursor is where the character rule puts it (kept here
//   as a model of its own: CR to column 1, LF down or scroll, BS back but not past column 1, BEL
//   nowhere, any other byte one column on with a wrap), and what reached standard error holds no
//   control byte but LF and BEL and is well-formed UTF-8 without C1 controls.
// - odd: the keys. The rest goes through a pipe as standard input, followed by plain keys, and is
//   read back key by key. A key wait never runs out of keys (that would end the run as a break),
//   and input without ESC and without bytes 80h-FFh comes back byte for byte (DEL and BS as
//   Backspace, NUL as the extended key with scan code 3).
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/breaks.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "support/console.h"

using morbel::beginProgress;
using morbel::cursorColumn;
using morbel::cursorRow;
using morbel::endLine;
using morbel::flush;
using morbel::getKey;
using morbel::hideCursor;
using morbel::initConsole;
using morbel::moveCursor;
using morbel::ProgressDisplay;
using morbel::sendOutput;
using morbel::showCursor;
using morbel::showProgress;
using morbel::writeNumber;
using morbel::writeText;

namespace {

int screenPipe[2] = {-1, -1};  // standard error during the screen part, drained after it
int keyPipe[2] = {-1, -1};     // standard input

uint8_t columns = 80;
uint8_t rows = 25;
int modelColumn = 0;  // 0-based, as the character rule moves the cursor
int modelRow = 0;
ProgressDisplay progress;  // the field of the last beginProgress

void modelCharacter(uint8_t c) {
  switch (c) {
    case 7: break;
    case 8:
      if (modelColumn > 0) --modelColumn;
      break;
    case 10:
      if (modelRow + 1 < rows) ++modelRow;
      break;
    case 13: modelColumn = 0; break;
    default:
      if (++modelColumn >= columns) {
        modelColumn = 0;
        if (modelRow + 1 < rows) ++modelRow;
      }
  }
}

void modelText(const std::string& text) {
  for (char c : text) modelCharacter(static_cast<uint8_t>(c));
}

std::string numberText(int32_t value, uint8_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

void checkCursor() {
  FUZZ_CHECK(cursorColumn() == modelColumn + 1);
  FUZZ_CHECK(cursorRow() == modelRow + 1);
}

// What reached standard error: LF and BEL are the only control bytes, the rest well-formed
// UTF-8 with no C1 control.
void checkScreenOutput(const std::string& out) {
  size_t i = 0;
  while (i < out.size()) {
    const uint8_t b = static_cast<uint8_t>(out[i]);
    if (b < 0x80) {
      FUZZ_CHECK(b >= 0x20 || b == '\n' || b == '\a');
      FUZZ_CHECK(b != 0x7F);
      ++i;
      continue;
    }
    const int more = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xC2 && b <= 0xDF ? 1 : -1;
    FUZZ_CHECK(more > 0 && i + static_cast<size_t>(more) < out.size());
    uint32_t code = b & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      const uint8_t next = static_cast<uint8_t>(out[i + static_cast<size_t>(k)]);
      FUZZ_CHECK((next & 0xC0) == 0x80);
      code = code << 6 | (next & 0x3F);
    }
    FUZZ_CHECK(code >= 0xA0);
    i += static_cast<size_t>(more) + 1;
  }
}

std::string drain(int fd) {
  std::string text;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

int32_t takeInt32(const uint8_t*& at, const uint8_t* end) {
  uint32_t value = 0;
  for (int k = 0; k < 4 && at < end; ++k) value = value << 8 | *at++;
  return static_cast<int32_t>(value);
}

void screenPart(const uint8_t* at, const uint8_t* end) {
  {
    fuzz::QuietStandardError quiet;  // the fuzzer's own messages stay off the checked output
    dup2(screenPipe[1], 2);
    while (at < end) {
      const uint8_t op = *at++;
      if (op < 0xF8) {  // text: up to 63 bytes, then a flush
        const size_t length = std::min<size_t>(op & 0x3F, static_cast<size_t>(end - at));
        const std::string text(reinterpret_cast<const char*>(at), length);
        at += length;
        writeText(fuzz::toStr(text.data(), text.size()));
        modelText(text);
        flush();
      } else if (op == 0xF8) {  // a cursor move, inside or outside the screen
        const int column = at < end ? static_cast<int8_t>(*at++) : 0;
        const int row = at < end ? static_cast<int8_t>(*at++) : 0;
        moveCursor(column, row);
        if (column >= 1 && column <= columns && row >= 1 && row <= rows) {
          modelColumn = column - 1;
          modelRow = row - 1;
        }
      } else if (op == 0xF9) {
        const int32_t value = takeInt32(at, end);
        const uint8_t width = at < end ? *at++ : 0;
        writeNumber(value, width);
        modelText(numberText(value, width));
        flush();
      } else if (op == 0xFA) {
        progress = beginProgress();
        modelText("   % complete");
      } else if (op == 0xFB) {
        const int32_t value = takeInt32(at, end);
        const int column = progress.column;
        const int row = progress.row;
        if (column >= 1 && column <= columns && row >= 1 && row <= rows) {
          modelColumn = column - 1;
          modelRow = row - 1;
        }
        showProgress(progress, value);
        modelText(numberText(value, 3));
      } else if (op == 0xFC) {
        hideCursor();
      } else if (op == 0xFD) {
        showCursor();
      } else {
        endLine();
        modelText("\r\n");
      }
      checkCursor();
    }
    sendOutput();
  }
  checkScreenOutput(drain(screenPipe[0]));
}

void keyPart(const uint8_t* at, const uint8_t* end) {
  const std::string typed(reinterpret_cast<const char*>(at), static_cast<size_t>(end - at));
  // Each wait takes at least one byte, so as many waits as bytes typed never reach the end of
  // the plain keys after them.
  const std::string keys = typed + std::string(typed.size() + 16, 'x');
  FUZZ_CHECK(write(keyPipe[1], keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()));

  std::vector<uint8_t> got;
  {
    fuzz::QuietStandardError quiet;
    for (size_t i = 0; i < typed.size(); ++i) got.push_back(getKey());
    if (!got.empty() && got.back() == 0) got.push_back(getKey());  // the extended key's scan code
  }

  bool simple = true;
  for (char c : typed) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (b == 0x1B || b >= 0x80) simple = false;
  }
  if (simple) {
    std::vector<uint8_t> expected;
    for (char c : typed) {
      const uint8_t b = static_cast<uint8_t>(c);
      if (b == 0x00) {
        expected.push_back(0);
        expected.push_back(3);
      } else {
        expected.push_back(b == 0x7F ? 8 : b);
      }
    }
    expected.resize(got.size(), 'x');  // a NUL's scan code takes a wait and leaves a plain key over
    FUZZ_CHECK(got == expected);
  }

  platform::keyboardDiscard();
  drain(keyPipe[0]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No controlling terminal: the console then works on standard error and standard input.
  const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (tty >= 0) {
    ioctl(tty, TIOCNOTTY);
    close(tty);
  }
  setenv("LC_ALL", "C.UTF-8", 1);
  if (pipe2(screenPipe, O_CLOEXEC) != 0 || pipe2(keyPipe, O_CLOEXEC) != 0) abort();
  fcntl(screenPipe[0], F_SETFL, O_NONBLOCK);
  fcntl(screenPipe[1], F_SETPIPE_SZ, 1 << 20);
  fcntl(keyPipe[0], F_SETFL, O_NONBLOCK);
  fcntl(keyPipe[1], F_SETPIPE_SZ, 1 << 20);
  dup2(keyPipe[0], 0);
  {
    fuzz::QuietStandardError quiet;
    initConsole();
  }
  columns = platform::videoColumns();
  rows = platform::videoRows();
  modelColumn = cursorColumn() - 1;
  modelRow = cursorRow() - 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if ((data[0] & 1) == 0) {
    screenPart(data + 1, data + size);
  } else {
    keyPart(data + 1, data + size);
  }
  return 0;
}
