#include "support/console.h"

#include "platform/breaks.h"
#include "platform/file_services.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/process.h"
#include "support/control_chars.h"
#include "support/io_failure.h"
#include "support/wide_division.h"

namespace morbel {

namespace {

// currentAttribute: the attribute of the characters written from now on.
uint8_t attribute = 0x07;
uint8_t screenColumns = 80;
uint8_t screenRows = 25;
uint8_t pendingScanCode = 0;

// Characters written and not yet on the screen, each with the attribute it was written in.
uint8_t pending[256];
uint8_t pendingAttribute[256];
uint16_t pendingCount = 0;

// Places the pending characters at the cursor by the character rule.
void placePending() {
  if (pendingCount == 0) return;
  uint8_t column = 0;
  uint8_t row = 0;
  platform::videoCursor(column, row);
  uint8_t cellAttribute = attribute;
  // Captures cellAttribute by reference, so a line scrolled in takes the attribute of the
  // character that caused it, not the current one. On the bottom row only the screen moves; row
  // stays.
  auto nextRow = [&] {
    if (row + 1 >= screenRows) {
      platform::videoScrollUp(cellAttribute);
    } else {
      ++row;
    }
  };
  for (uint16_t i = 0; i < pendingCount; ++i) {
    uint8_t c = pending[i];
    cellAttribute = pendingAttribute[i];
    switch (c) {
      case bell:
        platform::videoSetCursor(column, row);
        platform::videoBell();
        break;
      case backspace:
        if (column > 0) --column;
        break;
      case lineFeed:
        nextRow();
        break;
      case carriageReturn:
        column = 0;
        break;
      default:
        platform::videoSetCursor(column, row);
        platform::videoWriteCell(c, cellAttribute);
        // Wraps at once, not at the next character: on an 80 by 25 screen, a character in column
        // 79 of row 24 scrolls immediately and leaves the cursor at column 0 of row 24.
        if (++column >= screenColumns) {
          column = 0;
          nextRow();
        }
        break;
    }
  }
  pendingCount = 0;
  platform::videoSetCursor(column, row);
}

}  // namespace

void sendOutput() {
  placePending();
  platform::videoFlush();
}

namespace {

// The console's own state for a run, on a screen the host has started.
void startConsoleState() {
  screenColumns = platform::videoColumns();
  screenRows = platform::videoRows();
  if (screenColumns == 0) screenColumns = 80;
  if (screenRows == 0) screenRows = 25;
  attribute = platform::videoAttributeAtCursor() & 0x7F;
  pendingCount = 0;
  pendingScanCode = 0;
  platform::clearBreakRequest();
}

}  // namespace

void initConsole() {
  // On a PC this switches a graphics mode to 80 by 25 text; a host's screen is always text.
  platform::videoStart();
  startConsoleState();
}

void initPlainConsole() {
  platform::videoStartPlain();
  startConsoleState();
}

void writeChar(uint8_t c) {
  // Placing a full queue keeps the index below 256; it runs neither videoFlush nor the break test.
  if (pendingCount == sizeof pending) placePending();
  pendingAttribute[pendingCount] = attribute;
  pending[pendingCount++] = c;
}

void writeText(const Str& text) {
  for (uint8_t i = 0; i < text.length; ++i) writeChar(text.chars[i]);
}

void writeNumber(int32_t value, uint8_t width) {
  uint8_t digits[11];
  uint8_t count = 0;
  // Negating in unsigned arithmetic keeps the lowest value exact: -2147483648 gives 2147483648,
  // whose ten digits fit the array.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[count++] = static_cast<uint8_t>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // The sign counts towards the width: -5 in width 3 gives one space, then "-5". A longer number
  // is written whole.
  uint8_t length = static_cast<uint8_t>(count + (value < 0 ? 1 : 0));
  for (uint8_t i = length; i < width; ++i) writeChar(' ');
  if (value < 0) writeChar('-');
  while (count > 0) writeChar(digits[--count]);
}

void writeCount(uint64_t count) {
  uint8_t digits[20];
  uint8_t length = 0;
  do {
    uint64_t digit = 0;
    count = wideQuotient(count, 10, digit);
    digits[length++] = static_cast<uint8_t>('0' + digit);
  } while (count != 0);
  while (length > 0) writeChar(digits[--length]);
}

void endLine() {
  writeChar(carriageReturn);
  writeChar(lineFeed);
  flush();
}

void flush() {
  sendOutput();
  breakTest();
}

void breakTest() {
  if (!platform::breakRequested()) return;
  platform::clearBreakRequest();
  // What the run has done is in its files before "^C" shows, as far as the disk takes it.
  platform::writeOutHeldWrites();
  platform::keyboardDiscard();
  placePending();
  writeChar('^');
  writeChar('C');
  writeChar(carriageReturn);
  writeChar(lineFeed);
  endRun(255);
}

// Uses sendOutput rather than flush, because a break test here could replace the given status with
// 255.
void endRun(uint8_t status) {
  sendOutput();
  platform::exitProcess(status);
}

uint8_t currentAttribute() { return attribute; }
void setCurrentAttribute(uint8_t value) { attribute = value; }
void highIntensity() { attribute = static_cast<uint8_t>(attribute | 0x08); }
void lowIntensity() { attribute = static_cast<uint8_t>(attribute & 0xF7); }

uint8_t getKey() {
  uint8_t result = 0;
  // An extended key takes two calls: with scan code 3Bh the first returns 0 and stores the code,
  // the second returns 3Bh without reading the keyboard.
  if (pendingScanCode != 0) {
    result = pendingScanCode;
    pendingScanCode = 0;
  } else {
    uint8_t character = 0;
    uint8_t scanCode = 0;
    commitWrites();  // the run may wait here: what it has done is in its files
    platform::keyboardRead(character, scanCode);
    if (character != 0) {
      result = character;
    } else if (scanCode != 0) {
      pendingScanCode = scanCode;
    } else {
      result = 3;  // the entry Ctrl-Break leaves in the keyboard buffer
    }
  }
  breakTest();
  return result;
}

uint8_t cursorColumn() {
  placePending();
  uint8_t column = 0;
  uint8_t row = 0;
  platform::videoCursor(column, row);
  return static_cast<uint8_t>(column + 1);
}

uint8_t cursorRow() {
  placePending();
  uint8_t column = 0;
  uint8_t row = 0;
  platform::videoCursor(column, row);
  return static_cast<uint8_t>(row + 1);
}

void moveCursor(int column, int row) {
  placePending();
  if (column < 1 || column > screenColumns || row < 1 || row > screenRows) return;
  platform::videoSetCursor(static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row - 1));
}

void hideCursor() {
  placePending();
  platform::videoSetCursorShape(static_cast<uint16_t>(platform::videoCursorShape() | 0x2000));
}

void showCursor() {
  placePending();
  platform::videoSetCursorShape(static_cast<uint16_t>(platform::videoCursorShape() & 0xDFFF));
}

ProgressDisplay beginProgress() {
  flush();
  ProgressDisplay field;
  field.column = cursorColumn();
  field.row = cursorRow();
  writeText("   % complete");
  flush();
  return field;
}

void showProgress(const ProgressDisplay& field, int32_t percentage) {
  // Each call leaves the cursor just behind the number, so the next one has to move back first.
  moveCursor(field.column, field.row);
  writeNumber(percentage, 3);
  flush();
}

}  // namespace morbel
