// The seam's screen on Windows: a model of the cells of the console's window and of the cursor,
// shown by one of two ways chosen at the start. With a console, the model's changed cells go to
// the console's own cells (WriteConsoleOutputW, each byte as its glyph of the PC character set),
// a scroll moves the rows of the model, which are drawn again, and the cursor is the console's.
// Without one, the screen is plain text lines on standard error, as on Linux without a terminal: a line
// goes out, without its trailing blanks, when it scrolls up; before a key wait and at a bell the
// line so far; at the end what is left of the last.
//
// The program's screen is the console's window; the run starts where the console's cursor is,
// with the cells the console shows. Attribute 07h is the console's default colours.
//
// The text of the console device CON (what a run writes to CON, and the lines typed for an
// import from CON) goes into rows of its own, as on Linux (platform/common/screen_model.h): each
// row is inserted just above the program's line (the cursor's row, with the rows its text
// wrapped from and into); while there is room below, that line moves down one row, on the last row the rows above it move up instead. The program
// keeps addressing its line by the row it had: its rows are the window's shifted by the rows its
// line moved down, until its output goes past the last row, which then scrolls the window and
// takes the shift back. So an in-place figure in the program's line stays readable next to any
// number of lines of CON text, and those lines are never written over.
#include <string.h>

#include "platform/breaks.h"
#include "platform/characters.h"
#include "platform/common/cp437.h"
#include "platform/common/wrapped_line.h"
#include "platform/screen.h"
#include "platform/windows/console_text_windows.h"
#include "platform/windows/console_windows.h"

namespace platform {

namespace windows_host {

void takeConsoleCells();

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
  // Text of CON: where not 0, the character shown instead of the glyph of the cell's byte.
  wchar_t text[mostCells][mostCells];
  // The row goes on with the program's text that wrapped from the row above.
  bool continued[mostCells];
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

// A control character of C0, DEL or C1 in text of CON shows as the glyphs of its bytes, so that
// no text of a file reaches the console or standard error as a control sequence.
bool controlCharacter(uint32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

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
        const wchar_t text = screen.text[changedTop + row][changedLeft + column];
        cell.Char.UnicodeChar = text != 0 ? text : static_cast<WCHAR>(common::cp437Glyph(
                                                       screen.character[changedTop + row][changedLeft + column]));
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

// ---- Rows of the model ------------------------------------------------------------------------

// The rows the program's line moved down for CON text: the program's row r is the window's
// r + shift.
uint8_t shift = 0;
uint8_t latestAttribute = 0x07;  // of the program's latest cell: a scroll that takes back the
                                 // shift blanks the new row in it

// The program's latest cell went into the last column of wrapRow: a cell in column 0 of the next
// row continues its text (a CR or LF in between would have put it elsewhere).
bool wrapPending = false;
uint8_t wrapRow = 0;

void copyRow(uint8_t to, uint8_t from) {
  screen.continued[to] = screen.continued[from];
  memcpy(screen.character[to], screen.character[from], screen.columns);
  memcpy(screen.attribute[to], screen.attribute[from], screen.columns);
  memcpy(screen.text[to], screen.text[from], sizeof screen.text[0][0] * screen.columns);
}

void blankRow(uint8_t row, uint8_t attribute) {
  screen.continued[row] = false;
  memset(screen.character[row], 0x20, screen.columns);
  memset(screen.attribute[row], attribute, screen.columns);
  memset(screen.text[row], 0, sizeof screen.text[0][0] * screen.columns);
}

void rowsChanged(uint8_t top, uint8_t bottom) {
  noteChanged(top, 0);
  noteChanged(bottom, screen.columns - 1);
}

// ---- Text of CON ------------------------------------------------------------------------------

constexpr uint8_t textAttribute = 0x07;

// The first and the last row of the program's line: the cursor's, and the rows it continues
// and that continue it.
uint8_t programLineTop() { return common::wrappedLineTop(screen.continued, screen.cursorRow); }

uint8_t programLineBottom() {
  return common::wrappedLineBottom(screen.continued, screen.rows, screen.cursorRow);
}

// Inserts a blank row just above the program's line (see the top of this file); false when the
// line fills the window. row receives the inserted row.
bool insertTextRow(uint8_t& row) {
  const uint8_t top = programLineTop();
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  if (programLineBottom() < last) {
    for (uint8_t r = last; r > top; --r) copyRow(r, static_cast<uint8_t>(r - 1));
    if (wrapPending && wrapRow >= top) ++wrapRow;
    blankRow(top, textAttribute);
    rowsChanged(top, last);
    ++screen.cursorRow;
    ++shift;
    cursorShown = false;
    row = top;
    return true;
  }
  if (top == 0) return false;
  for (uint8_t r = 0; r + 1 < top; ++r) copyRow(r, static_cast<uint8_t>(r + 1));
  screen.continued[0] = false;
  blankRow(static_cast<uint8_t>(top - 1), textAttribute);
  rowsChanged(0, static_cast<uint8_t>(top - 1));
  row = static_cast<uint8_t>(top - 1);
  return true;
}

// The row being filled, if one is begun: the row just above the program's line while that line
// stays where it was when the row was begun.
bool rowBegun = false;
uint8_t rowBegunAbove = 0;
uint8_t textColumn = 0;

bool currentRowBegun() { return rowBegun && rowBegunAbove == programLineTop() && rowBegunAbove > 0; }
uint8_t currentTextRow() { return static_cast<uint8_t>(programLineTop() - 1); }

bool beginTextRow() {
  uint8_t row = 0;
  if (!insertTextRow(row)) return false;
  rowBegun = true;
  rowBegunAbove = programLineTop();
  textColumn = 0;
  return true;
}

// What a character of CON shows as: its byte of the PC character set where it has one, and the
// character itself.
void setTextCell(uint8_t row, uint8_t column, wchar_t shown) {
  uint8_t character = 0x20;
  if (shown < 0x80) {
    character = static_cast<uint8_t>(shown);
  } else if (!common::cp437FromGlyph(shown, character)) {
    character = '?';
  }
  screen.character[row][column] = character;
  screen.attribute[row][column] = textAttribute;
  screen.text[row][column] =
      shown < 0x20 || shown == 0x7F ? static_cast<wchar_t>(common::cp437Glyph(static_cast<uint8_t>(shown))) : shown;
  noteChanged(row, column);
}

// A character that lies beyond UTF-16's one unit shows as the replacement character: a cell of
// the console holds one unit.
wchar_t shownOf(uint32_t codePoint) { return codePoint < 0x10000 ? static_cast<wchar_t>(codePoint) : L'\uFFFD'; }

void showWritten(wchar_t shown) {
  if (!currentRowBegun() && !beginTextRow()) return;
  if (textColumn >= screen.columns && !beginTextRow()) return;
  setTextCell(currentTextRow(), textColumn++, shown);
}

// ---- Plain lines ----------------------------------------------------------------------------

char plainBuffer[4096];
size_t plainUsed = 0;

// Standard error left on the console (a run whose product goes to standard output, started
// from cmd.exe) takes the lines as the characters they encode.
void sendPlain() {
  if (consoleOf(StandardText::error) != INVALID_HANDLE_VALUE) {
    writeConsoleStandard(StandardText::error, reinterpret_cast<const uint8_t*>(plainBuffer), plainUsed);
    plainUsed = 0;
    return;
  }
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
    if (found.kind == Utf8::character &&
        (!controlCharacter(found.codePoint) || found.codePoint == platform::bell)) {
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
  takeConsoleCells();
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

// The cells and the cursor as the console has them at the start of the run.
void takeConsoleCells() {
  if (!haveConsole()) return;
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
      screen.text[row][column] = 0;
    }
  }
}

// ---- The console device CON with a console ------------------------------------------------------

namespace {

constexpr size_t maxLine = 255;

// The line being typed: where each character went (its row counted from the line's first) and
// how many bytes it gave; the rows the line has taken, and the one typed into.
struct TypedCharacter {
  uint8_t row;
  uint8_t column;
  uint8_t bytes;
};
TypedCharacter typedCharacters[maxLine];
size_t typedCharacterCount = 0;
uint8_t lineRows = 0;
uint8_t lineRow = 0;
bool textEnded = false;  // Ctrl-Z was typed: reads give nothing until CON is closed

// The rows of the line typed are the last ones above the program's line, however the rows
// inserted for it moved them.
uint8_t lineRowOnScreen(uint8_t row) { return static_cast<uint8_t>(programLineTop() - lineRows + row); }

// A further row for the line keeps all its rows on the screen.
bool roomForLineRow() {
  return programLineBottom() + 1 < screen.rows || lineRows < programLineTop();
}

// The character of the next key typed, 0 for a key without one (a cursor or function key); a
// character beyond UTF-16's one unit comes as its two keys. False at a break.
bool readTypedCharacter(uint32_t& character) {
  static WORD repeats = 0;
  static wchar_t repeated = 0;
  if (repeats > 0) {
    --repeats;
    character = repeated;
    return true;
  }
  const HANDLE waits[2] = {breakEvent(), input};
  uint32_t high = 0;
  for (;;) {
    if (breakRequested()) return false;
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woke == WAIT_OBJECT_0 || breakRequested()) return false;
    INPUT_RECORD record;
    DWORD count = 0;
    if (woke != WAIT_OBJECT_0 + 1 || !ReadConsoleInputW(input, &record, 1, &count)) {
      requestBreak();  // a console that gives no more keys
      return false;
    }
    if (count != 1 || record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (!key.bKeyDown || isModifierKey(key.wVirtualKeyCode)) continue;
    uint32_t code = static_cast<uint16_t>(key.uChar.UnicodeChar);
    // A control letter that the console gives no character for (Wine's, for some) is its code.
    if (code == 0 && (key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0 &&
        key.wVirtualKeyCode >= 'A' && key.wVirtualKeyCode <= 'Z')
      code = static_cast<uint32_t>(key.wVirtualKeyCode - 'A' + 1);
    if (code >= 0xD800 && code < 0xDC00) {
      high = code;
      continue;
    }
    if (code >= 0xDC00 && code < 0xE000) {
      if (high == 0) continue;
      character = 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00);
      return true;
    }
    character = code;
    if (key.wRepeatCount > 1) {
      repeats = static_cast<WORD>(key.wRepeatCount - 1);
      repeated = static_cast<wchar_t>(code);
    }
    return true;
  }
}

// The console's cursor at the place typed into, before the cells typed show, so that they never
// show with the cursor elsewhere; the program's goes back at the next flush.
void showTypingPlace() {
  SetConsoleCursorPosition(output, {static_cast<SHORT>(windowLeft + textColumn),
                                    static_cast<SHORT>(windowTop + lineRowOnScreen(lineRow))});
  cursorShown = true;  // not to the program's place on the way
  writeToConsole();
  cursorShown = false;
}

void takeBackTyped(size_t& count) {
  if (typedCharacterCount == 0) return;
  const TypedCharacter last = typedCharacters[--typedCharacterCount];
  const uint8_t row = lineRowOnScreen(last.row);
  screen.character[row][last.column] = 0x20;
  screen.text[row][last.column] = 0;
  noteChanged(row, last.column);
  count -= last.bytes;
  lineRow = last.row;
  textColumn = last.column;
}

// Adds a typed character to the line, on a further row when the row is full; false when it is
// not taken (the line is full, or no row is left for it).
bool addTyped(uint32_t character, uint8_t* line, size_t& count) {
  uint8_t bytes[4];
  const size_t length = utf8Encode(character, bytes);
  if (count + length + 2 > maxLine) return false;  // room for the line end
  if (textColumn >= screen.columns) {
    if (lineRow + 1 == lineRows) {
      if (!roomForLineRow() || !beginTextRow()) return false;
      ++lineRows;
    }
    ++lineRow;
    textColumn = 0;
  }
  setTextCell(lineRowOnScreen(lineRow), textColumn, character < 0x20 ? static_cast<wchar_t>(character) : shownOf(character));
  typedCharacters[typedCharacterCount++] = {lineRow, textColumn, static_cast<uint8_t>(length)};
  memcpy(line + count, bytes, length);
  count += length;
  ++textColumn;
  return true;
}

}  // namespace

// Text written goes on in the row begun, CR to its start, LF ends it (an empty row when none is
// begun), BS goes back one column without erasing, BEL sounds the bell, and a full row goes on
// in the next. A UTF-8 character shows as itself, every other byte as its glyph.
void writeConsoleText(const uint8_t* bytes, size_t count) {
  size_t i = 0;
  while (i < count) {
    const uint8_t b = bytes[i];
    size_t length = 1;
    if (b == '\r') {
      textColumn = 0;
    } else if (b == '\n') {
      if (currentRowBegun() || beginTextRow()) rowBegun = false;
    } else if (b == '\b') {
      if (textColumn > 0) --textColumn;
    } else if (b == platform::bell) {
      writeToConsole();
      DWORD written = 0;
      WriteConsoleW(output, L"\a", 1, &written, nullptr);
    } else if (b < 0x80) {
      showWritten(static_cast<wchar_t>(b));
    } else if (const Utf8Character found = utf8At(bytes + i, count - i);
               found.kind == Utf8::character && !controlCharacter(found.codePoint)) {
      showWritten(shownOf(found.codePoint));
      length = found.length;
    } else {
      showWritten(static_cast<wchar_t>(common::cp437Glyph(b)));
    }
    i += length;
  }
  writeToConsole();
}

// The line is typed after text written without a line end, in the same row. Enter (or Ctrl-J)
// ends it, read with CR LF; Backspace takes back the last character; Ctrl-Z ends the text (read
// as 1Ah), shown as ^Z; other control keys give their character code, cursor and function keys
// nothing. A line holds at most 255 bytes; keys beyond are not taken.
size_t typeConsoleLine(uint8_t* line, size_t size) {
  if (textEnded || size < maxLine) return 0;
  if (!currentRowBegun() && !beginTextRow()) return 0;
  typedCharacterCount = 0;
  lineRows = 1;
  lineRow = 0;
  size_t count = 0;
  // The cursor shows at the typing place while the line is typed, whatever the program's shape
  // (an import hides it); the shape comes back when the line is done.
  CONSOLE_CURSOR_INFO shape{};
  const bool shapeKept = GetConsoleCursorInfo(output, &shape);
  if (shapeKept && !shape.bVisible) {
    CONSOLE_CURSOR_INFO visible = shape;
    visible.bVisible = TRUE;
    SetConsoleCursorInfo(output, &visible);
  }
  for (;;) {
    showTypingPlace();
    uint32_t character = 0;
    if (!readTypedCharacter(character)) {
      rowBegun = false;
      count = 0;
      break;
    }
    if (character == '\r' || character == '\n') {
      rowBegun = false;
      line[count++] = '\r';
      line[count++] = '\n';
      break;
    }
    if (character == 0x1A) {
      if (textColumn + 2 <= screen.columns) {
        setTextCell(lineRowOnScreen(lineRow), textColumn, L'^');
        setTextCell(lineRowOnScreen(lineRow), static_cast<uint8_t>(textColumn + 1), L'Z');
      }
      rowBegun = false;
      textEnded = true;
      line[count++] = 0x1A;
      break;
    }
    if (character == '\b') {
      takeBackTyped(count);
    } else if (character != 0) {
      addTyped(character, line, count);
    }
  }
  writeToConsole();
  if (shapeKept) SetConsoleCursorInfo(output, &shape);
  return count;
}

void closeConsoleText() {
  rowBegun = false;
  textEnded = false;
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
  row = static_cast<uint8_t>(screen.cursorRow - windows_host::shift);
}

// A row of the program's that lies past the window's last row, shifted, scrolls the window up
// and takes the shift back so far.
void videoSetCursor(uint8_t column, uint8_t row) {
  screen.cursorColumn = column >= screen.columns ? static_cast<uint8_t>(screen.columns - 1) : column;
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  int shown = (row >= screen.rows ? last : row) + windows_host::shift;
  while (shown > last) {
    --windows_host::shift;
    --shown;
    screen.cursorRow = last;
    videoScrollUp(windows_host::latestAttribute);
  }
  screen.cursorRow = static_cast<uint8_t>(shown);
  windows_host::cursorShown = false;
}

void videoWriteCell(uint8_t character, uint8_t attribute) {
  uint8_t& cellCharacter = screen.character[screen.cursorRow][screen.cursorColumn];
  uint8_t& cellAttribute = screen.attribute[screen.cursorRow][screen.cursorColumn];
  wchar_t& cellText = screen.text[screen.cursorRow][screen.cursorColumn];
  windows_host::latestAttribute = attribute;
  if (screen.cursorColumn == 0) {
    screen.continued[screen.cursorRow] = windows_host::wrapPending && windows_host::wrapRow + 1 == screen.cursorRow;
  }
  windows_host::wrapPending = screen.cursorColumn + 1 == screen.columns;
  windows_host::wrapRow = screen.cursorRow;
  if (cellCharacter == character && cellAttribute == attribute && cellText == 0) return;
  cellCharacter = character;
  cellAttribute = attribute;
  cellText = 0;
  windows_host::noteChanged(screen.cursorRow, screen.cursorColumn);
}

// The window's rows move in the model and are drawn again at the next flush, however many
// scrolls came in between: Wine's console on a terminal loses a scroll of its buffer
// (ScrollConsoleScreenBufferW) that new text follows at once.
void videoScrollUp(uint8_t attribute) {
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  if (windows_host::haveConsole()) {
    windows_host::rowsChanged(0, last);
  } else {
    for (uint8_t row = 0; row < screen.rows; ++row) windows_host::finishRow(row);
    memmove(windows_host::writtenUpTo, windows_host::writtenUpTo + 1, last);
    memmove(windows_host::rowDone, windows_host::rowDone + 1, last);
    windows_host::writtenUpTo[last] = 0;
    windows_host::rowDone[last] = false;
  }
  for (uint8_t row = 0; row < last; ++row) windows_host::copyRow(row, static_cast<uint8_t>(row + 1));
  windows_host::blankRow(last, attribute);
  windows_host::wrapPending = windows_host::wrapPending && windows_host::wrapRow > 0;
  if (windows_host::wrapRow > 0) --windows_host::wrapRow;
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
