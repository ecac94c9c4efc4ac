// The seam's screen on Windows: a model of the cells of the console's window and of the cursor,
// shown by one of two ways chosen at the start. With a console, the model's changed cells go to
// the console's own cells (WriteConsoleOutputW, each byte as its glyph of the PC character set),
// scrolls are the console's (ScrollConsoleScreenBufferW) and the cursor is the console's. Without
// one, the screen is plain text lines on standard error, as on Linux without a terminal: a line
// goes out, without its trailing blanks, when it scrolls up; before a key wait and at a bell the
// line so far; at the end what is left of the last.
//
// The program's screen is the console's window; the run starts where the console's cursor is,
// with the cells the console shows. Attribute 07h is the console's default colours.
#include <string.h>

#include "platform/characters.h"
#include "platform/common/cp437.h"
#include "platform/screen.h"
#include "platform/windows/console_windows.h"

namespace platform {

namespace windows_host {

namespace {

constexpr uint8_t mostCells = 255;

HANDLE input = INVALID_HANDLE_VALUE;
HANDLE output = INVALID_HANDLE_VALUE;
bool opened = false;

DWORD savedInputMode = 0;
bool inputModeSaved = false;
CONSOLE_CURSOR_INFO savedCursor{};
bool cursorSaved = false;
volatile LONG restored = 0;

// The window's place in the console's buffer.
SHORT windowLeft = 0;
SHORT windowTop = 0;

struct Model {
  uint8_t columns = 80;
  uint8_t rows = 25;
  uint8_t cursorColumn = 0;
  uint8_t cursorRow = 0;
  uint16_t cursorShape = 0x0607;
  uint8_t attributeAtStart = 0x07;
  uint8_t character[mostCells][mostCells];
  uint8_t attribute[mostCells][mostCells];
};
Model screen;

// The cells changed since the last flush: rows top to bottom, columns left to right.
int changedTop = mostCells;
int changedBottom = -1;
int changedLeft = mostCells;
int changedRight = -1;
bool cursorShown = true;  // the console's cursor is where the model's is

// Plain lines: per row, how many columns went out already and whether the row is done.
uint8_t writtenUpTo[mostCells];
bool rowDone[mostCells];

bool haveConsole() { return output != INVALID_HANDLE_VALUE; }

void noteChanged(int row, int column) {
  if (row < changedTop) changedTop = row;
  if (row > changedBottom) changedBottom = row;
  if (column < changedLeft) changedLeft = column;
  if (column > changedRight) changedRight = column;
}

void writeToConsole() {
  if (changedBottom >= 0) {
    const int width = changedRight - changedLeft + 1;
    const int height = changedBottom - changedTop + 1;
    static CHAR_INFO cells[mostCells * mostCells];
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        CHAR_INFO& cell = cells[row * width + column];
        cell.Char.UnicodeChar = static_cast<WCHAR>(
            common::cp437Glyph(screen.character[changedTop + row][changedLeft + column]));
        cell.Attributes = screen.attribute[changedTop + row][changedLeft + column];
      }
    }
    SMALL_RECT region{static_cast<SHORT>(windowLeft + changedLeft),
                      static_cast<SHORT>(windowTop + changedTop),
                      static_cast<SHORT>(windowLeft + changedRight),
                      static_cast<SHORT>(windowTop + changedBottom)};
    WriteConsoleOutputW(output, cells, {static_cast<SHORT>(width), static_cast<SHORT>(height)},
                        {0, 0}, &region);
    changedTop = changedLeft = mostCells;
    changedBottom = changedRight = -1;
  }
  if (!cursorShown) {
    SetConsoleCursorPosition(output, {static_cast<SHORT>(windowLeft + screen.cursorColumn),
                                      static_cast<SHORT>(windowTop + screen.cursorRow)});
    cursorShown = true;
  }
}

// ---- Plain lines ----------------------------------------------------------------------------

char plainBuffer[4096];
size_t plainUsed = 0;

void sendPlain() {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  size_t done = 0;
  while (done < plainUsed && error != nullptr && error != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    if (!WriteFile(error, plainBuffer + done, static_cast<DWORD>(plainUsed - done), &written,
                   nullptr) ||
        written == 0)
      break;
    done += written;
  }
  plainUsed = 0;
}

void putPlain(const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (plainUsed == sizeof plainBuffer) sendPlain();
    plainBuffer[plainUsed++] = static_cast<char>(bytes[i]);
  }
}

uint8_t contentEnd(uint8_t row) {
  uint8_t end = screen.columns;
  while (end > 0 && (screen.character[row][end - 1] == 0x20 || screen.character[row][end - 1] == 0))
    --end;
  return end;
}

void writeRowPart(uint8_t row, uint8_t end) {
  for (uint8_t column = writtenUpTo[row]; column < end; ++column) {
    uint8_t glyph[3];
    putPlain(glyph, common::cp437Utf8(screen.character[row][column], glyph));
  }
  if (end > writtenUpTo[row]) writtenUpTo[row] = end;
}

void finishRow(uint8_t row) {
  if (rowDone[row]) return;
  writeRowPart(row, contentEnd(row));
  const uint8_t lineFeed = '\n';
  putPlain(&lineFeed, 1);
  rowDone[row] = true;
}

// The line of CON text begun and not yet ended.
uint8_t conLine[1024];
size_t conLineLength = 0;

void endConLine() {
  size_t i = 0;
  while (i < conLineLength) {
    const Utf8Character found = utf8At(conLine + i, conLineLength - i);
    if (found.kind == Utf8::character) {
      putPlain(conLine + i, found.length);
      i += found.length;
    } else {
      uint8_t glyph[3];
      putPlain(glyph, common::cp437Utf8(conLine[i], glyph));
      ++i;
    }
  }
  const uint8_t lineFeed = '\n';
  putPlain(&lineFeed, 1);
  conLineLength = 0;
}

void writeLineSoFar() {
  if (!rowDone[screen.cursorRow]) writeRowPart(screen.cursorRow, screen.cursorColumn);
  sendPlain();
}

// ---- Start ----------------------------------------------------------------------------------

void startConsole() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output, &info)) {
    CloseHandle(output);
    output = INVALID_HANDLE_VALUE;
    return;
  }
  windowLeft = info.srWindow.Left;
  windowTop = info.srWindow.Top;
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
  screen.columns = static_cast<uint8_t>(width > mostCells ? mostCells : width < 1 ? 1 : width);
  screen.rows = static_cast<uint8_t>(height > mostCells ? mostCells : height < 1 ? 1 : height);
  int column = info.dwCursorPosition.X - windowLeft;
  int row = info.dwCursorPosition.Y - windowTop;
  column = column < 0 ? 0 : column >= screen.columns ? screen.columns - 1 : column;
  row = row < 0 ? 0 : row >= screen.rows ? screen.rows - 1 : row;
  screen.cursorColumn = static_cast<uint8_t>(column);
  screen.cursorRow = static_cast<uint8_t>(row);
  if (GetConsoleCursorInfo(output, &savedCursor)) {
    cursorSaved = true;
    screen.cursorShape = static_cast<uint16_t>((savedCursor.dwSize >= 50 ? 0x0007 : 0x0607) |
                                               (savedCursor.bVisible ? 0 : 0x2000));
  }
  afterConsoleText();
  screen.attributeAtStart = screen.attribute[screen.cursorRow][screen.cursorColumn];
  if (input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &savedInputMode)) {
    inputModeSaved = true;
    // Keys one at a time, without echo; Ctrl-C goes to the control handler as the break.
    SetConsoleMode(input, ENABLE_PROCESSED_INPUT | (savedInputMode & ENABLE_EXTENDED_FLAGS));
  }
}

// As wide as the model can be, as on Linux: no line of the program is broken into two.
void startPlain() {
  screen.columns = mostCells;
  screen.cursorRow = static_cast<uint8_t>(screen.rows - 1);
  screen.cursorColumn = 0;
  for (uint8_t row = 0; row < screen.rows; ++row) {
    memset(screen.character[row], 0x20, mostCells);
    memset(screen.attribute[row], 0x07, mostCells);
    rowDone[row] = row != screen.cursorRow;
  }
}

}  // namespace

HANDLE consoleInput() { return input; }
HANDLE consoleOutput() { return output; }

void openConsole() {
  if (opened) return;
  opened = true;
  input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
  output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  if (output != INVALID_HANDLE_VALUE) startConsole();
  if (!haveConsole()) startPlain();
}

void openPlainScreen() {
  if (opened) return;
  opened = true;
  startPlain();
}

void restoreConsole() {
  if (!opened || InterlockedExchange(&restored, 1) != 0) return;
  if (!haveConsole()) {
    if (conLineLength > 0) endConLine();
    for (uint8_t row = 0; row < screen.rows; ++row) {
      if (!rowDone[row] && (writtenUpTo[row] > 0 || contentEnd(row) > 0)) finishRow(row);
    }
    sendPlain();
    return;
  }
  writeToConsole();
  if (cursorSaved) SetConsoleCursorInfo(output, &savedCursor);
  if (inputModeSaved) SetConsoleMode(input, savedInputMode);
}

void showBeforeKeyWait() {
  if (haveConsole()) {
    writeToConsole();
  } else {
    writeLineSoFar();
  }
}

void beforeConsoleText() {
  if (haveConsole()) writeToConsole();
  else writeLineSoFar();
}

void afterConsoleText() {
  if (!haveConsole()) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(output, &info)) {
    int column = info.dwCursorPosition.X - windowLeft;
    int row = info.dwCursorPosition.Y - windowTop;
    // Text that went past the window's last row scrolled the buffer: the window follows.
    if (row >= screen.rows) {
      windowTop = static_cast<SHORT>(info.dwCursorPosition.Y - (screen.rows - 1));
      row = screen.rows - 1;
    }
    screen.cursorColumn = static_cast<uint8_t>(column < 0 ? 0 : column >= screen.columns ? screen.columns - 1 : column);
    screen.cursorRow = static_cast<uint8_t>(row < 0 ? 0 : row);
  }
  static CHAR_INFO cells[mostCells * mostCells];
  SMALL_RECT region{windowLeft, windowTop, static_cast<SHORT>(windowLeft + screen.columns - 1),
                    static_cast<SHORT>(windowTop + screen.rows - 1)};
  const bool read = ReadConsoleOutputW(output, cells, {screen.columns, screen.rows}, {0, 0}, &region);
  for (uint8_t row = 0; row < screen.rows; ++row) {
    for (uint8_t column = 0; column < screen.columns; ++column) {
      const CHAR_INFO& cell = cells[row * screen.columns + column];
      uint8_t character = 0x20;
      const WCHAR code = read ? cell.Char.UnicodeChar : L' ';
      if (code >= 0x20 && code < 0x7F) {
        character = static_cast<uint8_t>(code);
      } else if (code != 0) {
        common::cp437FromGlyph(code, character);
      }
      screen.character[row][column] = character;
      screen.attribute[row][column] = read ? static_cast<uint8_t>(cell.Attributes & 0xFF) : 0x07;
    }
  }
}

// Text of CON goes out in lines of its own, before the program's line (which goes out when it
// is left), as on Linux without a terminal: each line as it is complete, the rest at the end.
void writePlainText(const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = bytes[i];
    if (byte == '\n') {
      while (conLineLength > 0 && conLine[conLineLength - 1] == '\r') --conLineLength;
      endConLine();
    } else if (conLineLength < sizeof conLine) {
      conLine[conLineLength++] = byte;
    }
  }
  sendPlain();
}

}  // namespace windows_host

using windows_host::screen;

void videoStart() {
  windows_host::openConsole();
  windows_host::installBreakHandler();
}

// A run whose product goes to standard output (a signature for a mail program, a list for a
// pipe) leaves the console alone, even where it has one: what it shows goes to standard error.
void videoStartPlain() {
  windows_host::openPlainScreen();
  windows_host::installBreakHandler();
}

uint8_t videoColumns() { return screen.columns; }
uint8_t videoRows() { return screen.rows; }
uint8_t videoAttributeAtCursor() { return screen.attributeAtStart; }

void videoCursor(uint8_t& column, uint8_t& row) {
  column = screen.cursorColumn;
  row = screen.cursorRow;
}

void videoSetCursor(uint8_t column, uint8_t row) {
  screen.cursorColumn = column >= screen.columns ? static_cast<uint8_t>(screen.columns - 1) : column;
  screen.cursorRow = row >= screen.rows ? static_cast<uint8_t>(screen.rows - 1) : row;
  windows_host::cursorShown = false;
}

void videoWriteCell(uint8_t character, uint8_t attribute) {
  uint8_t& cellCharacter = screen.character[screen.cursorRow][screen.cursorColumn];
  uint8_t& cellAttribute = screen.attribute[screen.cursorRow][screen.cursorColumn];
  if (cellCharacter == character && cellAttribute == attribute) return;
  cellCharacter = character;
  cellAttribute = attribute;
  windows_host::noteChanged(screen.cursorRow, screen.cursorColumn);
}

void videoScrollUp(uint8_t attribute) {
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  if (windows_host::haveConsole()) {
    windows_host::writeToConsole();
    const SMALL_RECT window{windows_host::windowLeft, windows_host::windowTop,
                            static_cast<SHORT>(windows_host::windowLeft + screen.columns - 1),
                            static_cast<SHORT>(windows_host::windowTop + last)};
    CHAR_INFO fill;
    fill.Char.UnicodeChar = L' ';
    fill.Attributes = attribute;
    ScrollConsoleScreenBufferW(windows_host::output, &window, &window,
                               {windows_host::windowLeft,
                                static_cast<SHORT>(windows_host::windowTop - 1)},
                               &fill);
  } else {
    for (uint8_t row = 0; row < screen.rows; ++row) windows_host::finishRow(row);
    memmove(windows_host::writtenUpTo, windows_host::writtenUpTo + 1, last);
    memmove(windows_host::rowDone, windows_host::rowDone + 1, last);
    windows_host::writtenUpTo[last] = 0;
    windows_host::rowDone[last] = false;
  }
  for (uint8_t row = 0; row < last; ++row) {
    memcpy(screen.character[row], screen.character[row + 1], screen.columns);
    memcpy(screen.attribute[row], screen.attribute[row + 1], screen.columns);
  }
  memset(screen.character[last], 0x20, screen.columns);
  memset(screen.attribute[last], attribute, screen.columns);
}

void videoBell() {
  if (windows_host::haveConsole()) {
    windows_host::writeToConsole();
    DWORD written = 0;
    WriteConsoleW(windows_host::output, L"\a", 1, &written, nullptr);
  } else {
    windows_host::writeLineSoFar();
    const uint8_t bellByte = platform::bell;
    windows_host::putPlain(&bellByte, 1);
    windows_host::sendPlain();
  }
}

uint16_t videoCursorShape() { return screen.cursorShape; }

// The console knows a cursor's visibility and its height in per cent of the cell; the PC's
// shape is its first and last scan line of eight.
void videoSetCursorShape(uint16_t shape) {
  screen.cursorShape = shape;
  if (!windows_host::haveConsole()) return;
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  CONSOLE_CURSOR_INFO info;
  info.bVisible = (shape & 0x2000) == 0 && start <= end;
  const int size = (end - start + 1) * 100 / 8;
  info.dwSize = static_cast<DWORD>(size < 1 ? 1 : size > 100 ? 100 : size);
  SetConsoleCursorInfo(windows_host::output, &info);
}

void videoFlush() {
  if (windows_host::haveConsole()) {
    windows_host::writeToConsole();
  } else {
    windows_host::sendPlain();
  }
}

}  // namespace platform
