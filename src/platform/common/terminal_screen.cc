// The screen drawn on the terminal with escape sequences.
//
// Next to the model of the cells this keeps a model of the real terminal: its cursor and its pen
// (the attribute it draws with). A cell is sent only when it changes, so rewriting a figure that
// stayed the same sends nothing. The real cursor follows the model lazily, by relative moves only
// (CR, LF, and CSI A/C/D), when something must be drawn and at every flush. After a glyph in the
// last column the terminal holds a deferred wrap, and a line feed may return the carriage as well
// (the terminal's output processing is left as the user has it): the real column then counts as
// uncertain and the next move goes to column 0 first, so the terminal's own wrap never shows through: the model alone
// decides where the next character goes. A scroll is an LF on the last row with the pen in the
// scrolling attribute (and an erase of the new line when its background is not black).
//
// The start position comes from a cursor-position query. Keys that arrive while waiting for its
// answer stay in the keyboard buffer. When no answer comes (200 ms without any input), the cursor
// is taken to be in column 0 of the last row: the column is made certain by a CR before the first
// move, and as the real row can only be higher than assumed, downward moves by LF still reach a
// fresh line each time; lines scrolled in then count as unknown and are drawn in full.
//
// Attribute 07h is the terminal's default colours; bit 3 shows as bold, and for colours other
// than the default also as the bright foreground colours; the background takes the eight normal
// colours; the blink bit is not shown. No byte of a cell ever reaches the terminal as a control
// character. At the end the terminal is given back as it was found: the drawing attributes are
// reset and a cursor that the run hid is shown again, after a break, a failure or a signal too.
//
// A row for CON text is inserted with the terminal's insert-line when the program's line can
// move down; on the last row the program's line is erased, a line feed scrolls the screen (the
// lines above go to the terminal's scrollback as usual) and the program's line is drawn again
// in its place, below the new row. A CON text row is drawn whole, from a cleared line, each time it changes:
// how wide the terminal shows a character beyond the PC glyphs is its own affair, so the real
// column counts as uncertain afterwards. While the user types a line for CON, the cursor is
// shown at the typing place, whatever the run had made of it.
#include "platform/common/screen_model.h"

namespace platform::common {

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to ANSI colour numbers.
constexpr uint8_t ansiColours[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint8_t defaultColumns = 80;
constexpr uint8_t defaultRows = 25;
constexpr uint16_t hiddenBit = 0x2000;

uint8_t realColumn = 0;
uint8_t realRow = 0;
bool columnUncertain = true;  // after a glyph in the last column or a CON text row, or before
                              // the start is known
bool startKnown = false;      // the terminal told the start position
int pen = -1;                 // the attribute the terminal draws with; -1 before the first
int cursorShown = -1;         // the visibility last sent; -1 before the first

uint8_t clampSize(unsigned value, uint8_t fallback) {
  if (value == 0) return fallback;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

void putCell(const Cell& cell) {
  if (cell.tail) return;  // drawn with the wide character before it
  if (cell.unicode != 0) {
    putUnicode(cell.unicode);
  } else {
    putGlyph(cell.known ? cell.character : 0x20);
  }
}

void putCsi(unsigned count, char final) {
  put("\x1b[");
  if (count != 1) putNumber(count);
  put(final);
}

// A line feed moves one row down, and on a terminal whose output processing turns it into CR LF
// (as the user may have it) also to column 0: after one the column counts as uncertain.
void lineFeed() {
  put('\n');
  columnUncertain = true;
}

void moveRealCursor(uint8_t column, uint8_t row) {
  if (row > realRow) {
    for (unsigned i = realRow; i < row; ++i) lineFeed();
  } else if (row < realRow) {
    putCsi(static_cast<unsigned>(realRow - row), 'A');
  }
  realRow = row;
  if (columnUncertain) {
    put('\r');
    realColumn = 0;
    columnUncertain = false;
  }
  if (column == realColumn) return;
  if (column == 0) {
    put('\r');
  } else if (column > realColumn) {
    putCsi(static_cast<unsigned>(column - realColumn), 'C');
  } else {
    putCsi(static_cast<unsigned>(realColumn - column), 'D');
  }
  realColumn = column;
}

void moveRealCursorToModel() { moveRealCursor(screen.cursorColumn, screen.cursorRow); }

void setPen(uint8_t attribute) {
  attribute &= 0x7F;
  if (pen == attribute) return;
  pen = attribute;
  put("\x1b[0");
  const bool intense = (attribute & 0x08) != 0;
  if (intense) put(";1");
  if ((attribute & 0x77) != 0x07) {
    put(';');
    putNumber((intense ? 90u : 30u) + ansiColours[attribute & 0x07]);
    put(';');
    putNumber(40u + ansiColours[(attribute >> 4) & 0x07]);
  }
  put('m');
}

void findStartPosition() {
  put("\x1b[6n");
  sendOutput();
  unsigned row = 0;
  unsigned column = 0;
  if (terminalDevice().awaitCursorReport(row, column)) {
    row = row < 1 ? 1 : (row > screen.rows ? screen.rows : row);
    column = column < 1 ? 1 : (column > screen.columns ? screen.columns : column);
    screen.cursorRow = realRow = static_cast<uint8_t>(row - 1);
    screen.cursorColumn = realColumn = static_cast<uint8_t>(column - 1);
    columnUncertain = false;
    startKnown = true;
    return;
  }
  screen.cursorRow = realRow = static_cast<uint8_t>(screen.rows - 1);
  screen.cursorColumn = realColumn = 0;
  columnUncertain = true;
}

void start() {
  pen = -1;
  cursorShown = -1;
  startKnown = false;
  unsigned columns = 0;
  unsigned rows = 0;
  if (terminalDevice().size(columns, rows)) {
    screen.columns = clampSize(columns, defaultColumns);
    screen.rows = clampSize(rows, defaultRows);
  }
  findStartPosition();
}

void cellWritten(uint8_t character, uint8_t attribute) {
  moveRealCursorToModel();
  setPen(attribute);
  putGlyph(character);
  if (realColumn + 1 >= screen.columns) {
    columnUncertain = true;  // the terminal's deferred wrap: the next move starts with CR
  } else {
    ++realColumn;
  }
}

void scrollUp(uint8_t attribute) {
  // Without the terminal's answer about the start position the real cursor may stand higher
  // than assumed, so that an LF on the assumed last row does not scroll: what the new line
  // holds is then not known.
  scrollCells(attribute, startKnown);
  moveRealCursor(columnUncertain ? uint8_t{0} : realColumn, static_cast<uint8_t>(screen.rows - 1));
  setPen(attribute);
  lineFeed();
  if ((attribute & 0x70) != 0) put("\x1b[2K");  // the new line in the background colour
}

void bell() {
  moveRealCursorToModel();
  put('\a');
  sendOutput();
}

void cursorShapeChanged(uint16_t shape) {
  const int shown = (shape & hiddenBit) == 0 ? 1 : 0;
  if (shown == cursorShown) return;
  cursorShown = shown;
  put(shown != 0 ? "\x1b[?25h" : "\x1b[?25l");
}

void flush() {
  moveRealCursorToModel();
  sendOutput();
}

// Whether the cursor stands on a line of its own: in column 0 of a row with nothing on it.
bool onLineOfItsOwn() {
  if (screen.cursorColumn != 0) return false;
  for (uint8_t column = 0; column < screen.columns; ++column) {
    const Cell& cell = screen.cells[screen.cursorRow][column];
    if (cell.known && (cell.unicode != 0 || cell.tail || cell.character != 0x20)) return false;
  }
  return programLineBottom() == screen.cursorRow;
}

// Puts the drawing attributes back and the cursor on a line of its own below the program's line
// (a scroll of the device alone when that line is the last: the model is not drawn on again
// before comeBack or the end).
void goToFreshLine() {
  put("\x1b[0m");
  pen = -1;
  if (onLineOfItsOwn()) {
    moveRealCursorToModel();
    return;
  }
  const unsigned below = programLineBottom() + 1u;
  if (below < screen.rows) {
    moveRealCursor(0, static_cast<uint8_t>(below));
    return;
  }
  moveRealCursor(0, static_cast<uint8_t>(screen.rows - 1));
  lineFeed();
  put('\r');
  columnUncertain = false;
}

void finish(bool freshLine) {
  if (freshLine) {
    goToFreshLine();
  } else {
    moveRealCursorToModel();
    put("\x1b[0m");
  }
  if (cursorShown == 0) put("\x1b[?25h");
}

// The row's length without the blank cells in the default colours at its end.
uint8_t drawnEnd(uint8_t row) {
  uint8_t end = screen.columns;
  while (end > 0) {
    const Cell& cell = screen.cells[row][end - 1];
    if (cell.known && (cell.unicode != 0 || cell.tail || cell.character != 0x20 ||
                       (cell.attribute & 0x77) != 0x07)) {
      break;
    }
    --end;
  }
  return end;
}

// Draws a whole row from a cleared line; the real cursor is left after its last cell.
void drawRow(uint8_t row) {
  moveRealCursor(0, row);
  setPen(0x07);
  put("\x1b[2K");
  const uint8_t end = drawnEnd(row);
  for (uint8_t column = 0; column < end; ++column) {
    const Cell& cell = screen.cells[row][column];
    setPen(cell.known ? cell.attribute : 0x07);
    putCell(cell);
  }
  columnUncertain = true;
}

uint8_t insertRow() {
  const uint8_t top = programLineTop();
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  const bool atBottom = programLineBottom() == last;
  const uint8_t row = insertCells();
  moveRealCursor(0, top);
  setPen(0x07);
  if (!atBottom) {
    put("\x1b[L");  // the program's line and the rows below it move down
    return row;
  }
  put("\x1b[J");  // the program's line is erased, a scroll moves its blank rows up, and it is
  moveRealCursor(0, last);  // drawn again in its place
  lineFeed();
  for (uint8_t programRow = top; programRow <= last; ++programRow) drawRow(programRow);
  return row;
}

void typingAt(uint8_t column, uint8_t row, bool typing) {
  if (!typing) {
    if (cursorShown == 0) put("\x1b[?25l");
    return;
  }
  drawRow(row);
  moveRealCursor(column, row);
  if (cursorShown == 0) put("\x1b[?25h");
  sendOutput();
}

void textRowDone(uint8_t) {}

void leave() {
  goToFreshLine();
  if (cursorShown == 0) put("\x1b[?25h");
  cursorShown = -1;  // sent again when the run goes on
  sendOutput();
}

// Where the device's cursor is now comes from a cursor-position query; without an answer it is
// taken to be on a fresh line of the last row, as at the start. The program's line (and a line
// being typed for CON above it) is drawn again from the next fresh line on, rows scrolled in at
// the bottom as it needs them.
void comeBack() {
  put("\x1b[6n");
  sendOutput();
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  unsigned row = 0;
  unsigned column = 0;
  if (terminalDevice().awaitCursorReport(row, column)) {
    realRow = static_cast<uint8_t>(row < 1 ? 0 : (row > screen.rows ? last : row - 1));
    realColumn = static_cast<uint8_t>(column < 1 ? 0 : (column > screen.columns ? screen.columns - 1 : column - 1));
    columnUncertain = false;
  } else {
    realRow = last;
    realColumn = 0;
    columnUncertain = true;
    startKnown = false;
  }
  unsigned fresh = realRow + (realColumn > 0 || columnUncertain ? 1u : 0u);
  const unsigned count = programLineBottom() - keptLineTop() + 1u;
  if (fresh + count > screen.rows) {
    // Rows scrolled in below what the device shows now.
    moveRealCursor(0, last);
    for (unsigned scrolled = fresh + count - screen.rows; scrolled > 0; --scrolled) lineFeed();
    fresh = screen.rows - count;
  }
  const uint8_t top = placeKeptLine(static_cast<uint8_t>(fresh));
  for (uint8_t drawn = top; drawn < top + count; ++drawn) drawRow(drawn);
  cursorShapeChanged(screen.cursorShape);
  moveRealCursorToModel();
  sendOutput();
}

// Where the device's cursor is after the change comes from a cursor-position query. A terminal
// either keeps its rows as they were, cut at the new width, or wraps their text anew, and the
// cursor's column tells which; without an answer the rows count as kept. The program's line is
// then drawn again from its first row there, over whatever the device made of it.
void resized() {
  unsigned columns = 0;
  unsigned rows = 0;
  if (!terminalDevice().size(columns, rows)) return;
  const uint8_t newColumns = clampSize(columns, screen.columns);
  const uint8_t newRows = clampSize(rows, screen.rows);
  if (newColumns == screen.columns && newRows == screen.rows) return;
  const int along = cursorAlongLine();
  const int rowInLine = cursorRowInLine();
  const int keptColumn = screen.cursorColumn < newColumns ? screen.cursorColumn : newColumns - 1;
  put("\x1b[6n");
  sendOutput();
  unsigned row = 0;
  unsigned column = 0;
  int top = 0;
  if (terminalDevice().awaitCursorReport(row, column)) {
    realRow = static_cast<uint8_t>(row < 1 ? 0 : (row > newRows ? newRows - 1 : row - 1));
    realColumn = static_cast<uint8_t>(column < 1 ? 0 : (column > newColumns ? newColumns - 1 : column - 1));
    columnUncertain = false;
    const bool wrappedAnew = realColumn == along % newColumns && realColumn != keptColumn;
    top = realRow - (wrappedAnew ? along / newColumns : rowInLine);
  } else {
    if (realRow >= newRows) realRow = static_cast<uint8_t>(newRows - 1);
    columnUncertain = true;
    top = realRow - rowInLine;
  }
  uint8_t first = 0;
  uint8_t count = 0;
  layLineAnew(newColumns, newRows, top < 0 ? 0 : top, first, count);
  if (top + count > newRows) {
    // The line's rows that the device does not have yet are scrolled in.
    moveRealCursor(realColumn, static_cast<uint8_t>(newRows - 1));
    for (int scrolled = top + count - newRows; scrolled > 0; --scrolled) lineFeed();
  }
  moveRealCursor(0, first);
  setPen(0x07);
  put("\x1b[J");
  for (uint8_t drawn = first; drawn < first + count; ++drawn) drawRow(drawn);
  moveRealCursorToModel();
  sendOutput();
}

}  // namespace

// The colours and the cursor are always put back.
bool finished() { return false; }

const Renderer terminalRenderer = {start,     cellWritten, scrollUp,    bell,     cursorShapeChanged,
                                   flush,     flush,       finish,      finished, insertRow,
                                   drawRow,   textRowDone, typingAt,    leave,    comeBack,
                                   resized};

}  // namespace platform::common
