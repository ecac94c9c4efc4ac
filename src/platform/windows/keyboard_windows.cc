// The seam's keyboard on Windows: key events of the console (ReadConsoleInputW), which carry the
// PC scan code and the character as UTF-16; the character becomes its byte of the PC character
// set, a key without one (a cursor, editing or function key) gives character 0 and its scan code.
// A key wait ends at a break as well (the break event). Without a console the keys are the bytes
// of standard input, decoded as a terminal's, and its end acts as Ctrl-Break, so that a prompt
// can never wait for ever.
#include "platform/breaks.h"
#include "platform/common/cp437.h"
#include "platform/common/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/windows/console_windows.h"

namespace platform {

namespace {

uint8_t input[512];
DWORD inputStart = 0;
DWORD inputEnd = 0;

// The PC key of a console key event; false for an event that is no key of the PC keyboard.
bool pcKey(const KEY_EVENT_RECORD& key, uint8_t& character, uint8_t& scanCode) {
  if (!key.bKeyDown || windows_host::isModifierKey(key.wVirtualKeyCode)) return false;
  const WCHAR code = key.uChar.UnicodeChar;
  scanCode = static_cast<uint8_t>(key.wVirtualScanCode);
  if (code == 0) {
    character = 0;
    return scanCode != 0;
  }
  if (code < 0x80) {
    character = static_cast<uint8_t>(code);
    return true;
  }
  return common::cp437FromGlyph(code, character);
}

void readConsoleKey(HANDLE console, uint8_t& character, uint8_t& scanCode) {
  const HANDLE waits[2] = {windows_host::breakEvent(), console};
  for (;;) {
    if (breakRequested()) return;
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woke == WAIT_OBJECT_0 || breakRequested()) return;
    if (woke != WAIT_OBJECT_0 + 1) {
      windows_host::requestBreak();  // a console that cannot be waited for has no more keys
      return;
    }
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputW(console, &record, 1, &count)) {
      windows_host::requestBreak();
      return;
    }
    if (count == 1 && record.EventType == KEY_EVENT) {
      for (WORD repeat = record.Event.KeyEvent.wRepeatCount; repeat > 0; --repeat) {
        if (pcKey(record.Event.KeyEvent, character, scanCode)) return;
      }
    }
  }
}

// The next byte of standard input; -1 at its end or at a break.
int readInputByte() {
  if (inputStart == inputEnd) {
    inputStart = inputEnd = 0;
    const HANDLE standard = GetStdHandle(STD_INPUT_HANDLE);
    if (!windows_host::waitForInput(standard) ||
        !ReadFile(standard, input, sizeof input, &inputEnd, nullptr) || inputEnd == 0) {
      inputEnd = 0;
      return -1;
    }
  }
  return input[inputStart++];
}

void readInputKey(uint8_t& character, uint8_t& scanCode) {
  common::KeyDecoder decoder;
  common::startKeys(decoder, true);
  for (;;) {
    const int b = readInputByte();
    const common::KeyStep step =
        b < 0 ? common::endKey(decoder) : common::decodeKeyByte(decoder, static_cast<uint8_t>(b));
    if (step.byteLeft) --inputStart;
    if (step.progress == common::KeyProgress::key) {
      character = step.key.character;
      scanCode = step.key.scanCode;
      return;
    }
    if (b < 0) {
      if (!breakRequested()) windows_host::requestBreak();  // the end of the keys acts as a break
      return;
    }
  }
}

}  // namespace

namespace windows_host {

// A pipe cannot be waited for together with an event: while it holds nothing, it is looked at
// again each time 50 ms pass or the break event is set. A pipe whose writer has gone has input
// (its end) for ReadFile to tell; a file or device is read at once.
bool waitForInput(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_PIPE) return !breakRequested();
  for (;;) {
    if (breakRequested()) return false;
    DWORD available = 0;
    if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) || available > 0) return true;
    WaitForSingleObject(breakEvent(), 50);
  }
}

size_t takeTypedBytes(uint8_t* buffer, size_t count) {
  size_t taken = 0;
  while (taken < count && inputStart < inputEnd) buffer[taken++] = input[inputStart++];
  return taken;
}

}  // namespace windows_host

void keyboardRead(uint8_t& character, uint8_t& scanCode) {
  character = 0;
  scanCode = 0;
  windows_host::showBeforeKeyWait();
  const HANDLE console = windows_host::consoleInput();
  if (console != INVALID_HANDLE_VALUE && windows_host::consoleOutput() != INVALID_HANDLE_VALUE) {
    readConsoleKey(console, character, scanCode);
  } else {
    readInputKey(character, scanCode);
  }
  if (breakRequested()) character = scanCode = 0;
}

void keyboardDiscard() {
  inputStart = inputEnd = 0;
  const HANDLE console = windows_host::consoleInput();
  if (console != INVALID_HANDLE_VALUE) FlushConsoleInputBuffer(console);
}

}  // namespace platform
