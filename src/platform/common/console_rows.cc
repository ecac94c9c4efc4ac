// CON on a terminal: its text in rows of its own above the program's line.
//
// The row being filled is always the one just above the program's line (its first row), as each
// new row is inserted there. The rows of a line being typed are the last ones above the
// program's line, so they are found from it however the insertions moved them; a line takes no
// more rows than there are above the program's line, so none of its rows has scrolled away.
//
// Every write of this program to a device is one whole statement (a line and its line end), so
// a UTF-8 character is never split between two writes; one cut off at the end of a write shows
// as the glyphs of its bytes.
#include "platform/common/console_rows.h"

#include <errno.h>

#include "platform/characters.h"
#include "platform/common/screen_model.h"

namespace platform::common {

namespace {

constexpr uint8_t textAttribute = 0x07;
constexpr size_t maxLine = 255;

// What one character shows as: a Unicode character in one or two cells, or PC glyphs.
struct Shown {
  uint8_t cells;
  uint32_t unicode;   // 0 for PC glyphs
  uint8_t glyphs[4];  // without unicode: the bytes whose glyphs show, one cell each
};

// The row being filled, if one is begun: the row above the program's line while that line
// stays where it was when the row was begun.
bool rowBegun = false;
uint8_t rowProgramTop = 0;
uint8_t column = 0;

// The line being typed: its characters with their places, and the rows it has taken.
struct TypedCharacter {
  uint8_t row;  // counted from the line's first row
  uint8_t column;
  uint8_t cells;
  uint8_t bytes;
};
TypedCharacter typedCharacters[maxLine];
size_t typedCharacterCount = 0;
uint8_t lineRows = 0;
uint8_t lineRow = 0;  // the row typed into, counted from the line's first
bool lineBeingTyped = false;

// Typed text not yet read, and what ended the input.
uint8_t typed[maxLine + 2];
size_t typedCount = 0;
size_t typedTaken = 0;
bool textEnded = false;        // read as the end of the text from now on
bool lastLineEndedByCr = false;  // an LF that follows it at once belongs to that line end

bool currentRowBegun() { return rowBegun && rowProgramTop == programLineTop(); }

uint8_t currentRow() { return static_cast<uint8_t>(programLineTop() - 1); }

// False when the program's line fills the screen: the text then does not show.
bool beginRow() {
  if (!roomForTextRow()) return false;
  insertTextRow();
  rowBegun = true;
  rowProgramTop = programLineTop();
  column = 0;
  return true;
}

void completeRow(uint8_t row) {
  renderer->textRowChanged(row);
  renderer->textRowDone(row);
}

void endRow() {
  if (!currentRowBegun() && !beginRow()) return;
  completeRow(currentRow());
  rowBegun = false;
}

void setCells(uint8_t row, uint8_t at, const Shown& shown) {
  Cell* cells = screen.cells[row];
  if (shown.unicode != 0) {
    cells[at] = {0x20, textAttribute, true, false, shown.unicode};
    if (shown.cells == 2) cells[at + 1] = {0x20, textAttribute, true, true, 0};
    return;
  }
  for (uint8_t i = 0; i < shown.cells; ++i) {
    cells[at + i] = {shown.glyphs[i], textAttribute, true, false, 0};
  }
}

// A character of written text at the column of the row being filled, a new row begun when it
// does not fit.
void showWritten(const Shown& shown) {
  if (shown.cells > screen.columns) return;
  if (!currentRowBegun() && !beginRow()) return;
  if (column + shown.cells > screen.columns) {
    completeRow(currentRow());
    if (!beginRow()) return;
  }
  setCells(currentRow(), column, shown);
  column = static_cast<uint8_t>(column + shown.cells);
}

Shown glyphOf(uint8_t byte) { return {1, 0, {byte, 0, 0, 0}}; }

// A well-formed UTF-8 character shows as itself where the terminal gives it a width.
Shown shownAs(uint32_t codePoint, const uint8_t* bytes, uint8_t length) {
  const uint8_t width = terminalDevice().utf8() ? terminalDevice().characterWidth(codePoint) : 0;
  if (width != 0) return {width, codePoint, {0, 0, 0, 0}};
  Shown shown = {length, 0, {0, 0, 0, 0}};
  for (uint8_t i = 0; i < length; ++i) shown.glyphs[i] = bytes[i];
  return shown;
}

// ---- Typing -------------------------------------------------------------------------------

uint8_t lineRowOnScreen(uint8_t row) {
  return static_cast<uint8_t>(programLineTop() - lineRows + row);
}

void showTypingPlace(bool typing) {
  renderer->typingAt(column, lineRowOnScreen(lineRow), typing);
}

bool beginLine() {
  typedCharacterCount = 0;
  typedCount = typedTaken = 0;
  lineRow = 0;
  lineRows = 1;
  if (currentRowBegun()) return true;  // typing goes on after text written without a line end
  return beginRow();
}

// The typed line ends: its rows are complete.
void endLine() {
  for (uint8_t row = lineRow; row < lineRows; ++row) completeRow(lineRowOnScreen(row));
  rowBegun = false;
}

// A further row for the line, inserted above the program's line, keeps all of the line's rows
// on the screen.
bool roomForLineRow() {
  const bool atBottom = programLineBottom() + 1 == screen.rows;
  return roomForTextRow() && (!atBottom || lineRows < programLineTop());
}

void addTyped(const uint8_t* bytes, uint8_t count, const Shown& shown) {
  if (typedCount + count > maxLine || shown.cells > screen.columns) return;
  if (column + shown.cells > screen.columns) {
    const bool newRow = lineRow + 1 == lineRows;
    if (newRow && !roomForLineRow()) return;  // as in a full line: the key is not taken
    renderer->textRowChanged(lineRowOnScreen(lineRow));
    if (newRow) {
      beginRow();
      ++lineRows;
    }
    ++lineRow;
    column = 0;
  }
  setCells(lineRowOnScreen(lineRow), column, shown);
  typedCharacters[typedCharacterCount++] = {lineRow, column, shown.cells, count};
  for (uint8_t i = 0; i < count; ++i) typed[typedCount++] = bytes[i];
  column = static_cast<uint8_t>(column + shown.cells);
}

void takeBackTyped() {
  if (typedCharacterCount == 0) return;
  const TypedCharacter last = typedCharacters[--typedCharacterCount];
  const uint8_t row = lineRowOnScreen(last.row);
  for (uint8_t i = 0; i < last.cells; ++i) {
    screen.cells[row][last.column + i] = {0x20, textAttribute, true, false, 0};
  }
  typedCount -= last.bytes;
  lineRow = last.row;  // the typing place, drawn before the next key
  column = last.column;
}

// Shows a control key as ^ and its letter, ending the line.
void endWithEcho(uint8_t key) {
  const Shown shown = {2, 0, {'^', static_cast<uint8_t>(key ^ 0x40), 0, 0}};
  if (column + 2 <= screen.columns) setCells(lineRowOnScreen(lineRow), column, shown);
  endLine();
}

enum class LineEnd : uint8_t { line, text, broken };

// Takes one key into the line being typed; false while the line goes on.
bool typeKey(const TypedKey& key, KeyRead read, LineEnd& end) {
  const bool lineStart = typedCount == 0;
  const bool followsCr = lastLineEndedByCr && lineStart;
  lastLineEndedByCr = false;
  uint8_t bytes[4] = {0, 0, 0, 0};
  if (key.codePoint != 0) {
    const uint8_t length = static_cast<uint8_t>(utf8Encode(key.codePoint, bytes));
    addTyped(bytes, length, shownAs(key.codePoint, bytes, length));
    return false;
  }
  if (read == KeyRead::text) {
    addTyped(&key.byte, 1, glyphOf(key.byte));
    return false;
  }
  const uint8_t c = key.key.character;
  if (c == 0) return false;  // cursor and function keys give no text
  if (c == carriageReturn || (c == lineFeed && !followsCr)) {
    endLine();
    typed[typedCount++] = carriageReturn;
    typed[typedCount++] = lineFeed;
    lastLineEndedByCr = c == carriageReturn;
    end = LineEnd::line;
    return true;
  }
  if (c == lineFeed) return false;  // the second half of a CR LF from standard input
  if (c == ctrlZ || (lineStart && c == terminalDevice().endOfInputKey)) {
    endWithEcho(c);
    if (c == ctrlZ) typed[typedCount++] = ctrlZ;
    textEnded = true;
    end = LineEnd::text;
    return true;
  }
  if (c == backspace) {
    takeBackTyped();
    return false;
  }
  addTyped(&c, 1, glyphOf(c));
  return false;
}

LineEnd typeLine() {
  if (!beginLine()) return LineEnd::text;
  LineEnd end = LineEnd::line;
  lineBeingTyped = true;
  for (;;) {
    showTypingPlace(true);
    TypedKey key;
    const KeyRead read = terminalDevice().readTypedKey(key);
    if (read == KeyRead::broken || read == KeyRead::ended) {
      // A row begun for nothing stays as it is: blank, and never written out as a line.
      if (typedCount > 0 || column > 0) endLine();
      rowBegun = false;
      lineBeingTyped = false;
      showTypingPlace(false);
      textEnded = read == KeyRead::ended;
      return read == KeyRead::broken ? LineEnd::broken : LineEnd::text;
    }
    if (typeKey(key, read, end)) break;
  }
  lineBeingTyped = false;
  showTypingPlace(false);
  return end;
}

}  // namespace

void writeConsoleDevice(const uint8_t* bytes, size_t count) {
  size_t i = 0;
  while (i < count) {
    const uint8_t b = bytes[i];
    if (b == carriageReturn) {
      column = 0;
    } else if (b == lineFeed) {
      endRow();
    } else if (b == backspace) {
      if (column > 0) --column;
    } else if (b == bell) {
      screenBell();
    } else if (b < 0x80 || !terminalDevice().utf8()) {
      showWritten(glyphOf(b));
    } else {
      const Utf8Character found = utf8At(bytes + i, count - i);
      if (found.kind == Utf8::character) {
        showWritten(shownAs(found.codePoint, bytes + i, found.length));
        i += found.length;
        continue;
      }
      showWritten(glyphOf(b));
    }
    ++i;
  }
  if (currentRowBegun()) renderer->textRowChanged(currentRow());
  renderer->flush();
}

int readConsoleDevice(uint8_t* buffer, size_t count, size_t& transferred) {
  transferred = 0;
  if (typedTaken == typedCount) {
    if (textEnded) return 0;
    if (typeLine() == LineEnd::broken) return EINTR;
  }
  while (transferred < count && typedTaken < typedCount) {
    buffer[transferred++] = typed[typedTaken++];
  }
  return 0;
}

void startConsoleRows() {
  rowBegun = false;
  column = 0;
  typedCharacterCount = 0;
  lineRows = lineRow = 0;
  lineBeingTyped = false;
  typedCount = typedTaken = 0;
  textEnded = false;
  lastLineEndedByCr = false;
}

uint8_t typingRows() { return lineBeingTyped ? lineRows : 0; }

void closeConsoleDevice() {
  if (currentRowBegun()) completeRow(currentRow());
  rowBegun = false;
  typedCount = typedTaken = 0;
  textEnded = false;
  lastLineEndedByCr = false;
}

}  // namespace platform::common
