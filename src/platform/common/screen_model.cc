// The model of the cells and the cursor, each change handed to the renderer chosen at the start. Attribute 07h is the terminal's default colours and the cursor
// shape starts as the PC's underline, 0607h.
#include <string.h>

#include <algorithm>

#include "platform/common/screen_model.h"

#include "platform/common/console_rows.h"
#include "platform/common/wrapped_line.h"

namespace platform::common {

namespace {

// The cells of every row the screen can have, zero (not known) until written. Kept apart from the
// model so that they take no room in the program file and only the rows in use are ever touched.
// Until the screen's size is known a row takes 255 cells; then it takes as many as the screen
// has columns (layOutRows), so that the rows of a short run lie on a page or two. A row of 255
// columns, a plain screen's, takes 256 cells (2 KiB, half a page), and the rows begin on a page,
// so that none straddles two pages and two plain rows share one: a row's first write, which
// comes before any look at its cells (layOutRows, scrollUnknownCells), is then the first touch
// of its memory, one page fault where a look and then a write cost two.
alignas(4096) Cell rowCells[255 * 256];

constexpr std::array<Cell*, 255> rowsInOrder() {
  std::array<Cell*, 255> rows{};
  for (size_t row = 0; row < rows.size(); ++row) rows[row] = rowCells + row * 255;
  return rows;
}

}  // namespace

constinit ScreenModel screen = {80, 25, 0, 0, 0x0607, rowsInOrder(), {}};

// Plain text until the start has looked for a terminal.
const Renderer* volatile renderer = &plainRenderer;

namespace {

constexpr Cell blankCell = {0x20, 0x07, true, false, 0};

// Lays the rows out one after another, each as wide as the screen. The cells are all still
// unknown, so nothing moves. On a terminal the last row comes first and the cursor's row is
// cleared all the same: the run's first look at its cells then follows a write to their memory,
// which costs one page fault where a look and then a write cost two. Plain lines begin on the
// last row, and every line after the first is written on a row that a scroll brought there,
// the first rows one after the other: those rows come first, in their order, so that the lines
// of a short run lie on a page or two, and the last row after them, not touched at all while
// the program's first line begins with a line feed (the banner does), as it then scrolls away
// unwritten.
size_t cellsUsed = 0;  // how many cells from the start of rowCells a run has laid rows over

// The cells a row of the screen takes.
size_t rowStride() { return screen.columns == 255 ? 256 : screen.columns; }

void layOutRows() {
  const size_t rows = screen.rows;
  const size_t stride = rowStride();
  if (cellsUsed < rows * stride) cellsUsed = rows * stride;
  const bool plain = renderer == &plainRenderer;
  // Only the screen's rows: no row below its last is reached before the next lay-out, which
  // a new size brings.
  for (size_t row = 0; row < rows; ++row) {
    const size_t place = plain ? row : row + 1 < rows ? row + 1 : 0;
    screen.cells[row] = rowCells + place * stride;
  }
  if (!plain) memset(screen.cells[screen.cursorRow], 0, sizeof(Cell) * screen.columns);  // Cell{} is all zero
}

// Where the program's rows lie on the model (see screen_model.h). The program addresses a screen
// of the size the device had at the start (programColumns wide); the model has the device's
// size now. A line of the program's text (a row, with the rows its wraps continued it into)
// begins at column 0 of model row lineTop; the program's row lineProgramRow is its first. A
// place in it, counted along the line (row by row of programColumns), lies as far along the
// model's rows from lineTop: so the line is the same text at any width, and while the size stays
// as it was, the program's rows are the model's, shifted down by the rows CON text moved the
// line (lineTop - lineProgramRow).
int programColumns = 80;
int lineTop = 0;
int lineProgramRow = 0;
int programRow = 0;       // the program's row of the cursor
int lineLength = 0;       // how far along the line the program has written or placed the cursor
int lineCells = 0;        // how far along it the program has written
bool wrapToNext = false;  // the program's latest cell was the last of its row: its next cell in
                          // column 0 of the next row continues the line

// How far along the program's line the model's cursor is.
int cursorAlong() {
  return (screen.cursorRow - lineTop) * screen.columns + screen.cursorColumn;
}

// The attribute of the program's latest output: the new line of a scroll that takes back the
// shift is blank in it.
uint8_t latestAttribute = 0x07;

// The program's latest cell went into the last column of wrapRow: a cell in column 0 of the next
// row continues its text (the character rule's wrap; a CR or LF in between would have put it
// elsewhere).
bool wrapPending = false;
uint8_t wrapRow = 0;

// Moves count rows of the model, their cells and marks, one row up or down (from row from to row
// to). The row they move over takes the place they leave, its cells as they were: the caller
// blanks it.
void moveRows(uint8_t to, uint8_t from, size_t count) {
  if (count == 0) return;
  Cell** rows = screen.cells.data();
  if (to < from) {
    Cell* const freed = rows[to];
    memmove(rows + to, rows + from, sizeof rows[0] * count);
    rows[to + count] = freed;
  } else {
    Cell* const freed = rows[to + count - 1];
    memmove(rows + to, rows + from, sizeof rows[0] * count);
    rows[from] = freed;
  }
  memmove(screen.continued + to, screen.continued + from, count);
}

// The row of a pending wrap follows the rows that move.
void wrapRowMoved(int by) {
  const int row = wrapRow + by;
  if (row < 0 || row >= screen.rows) wrapPending = false;
  wrapRow = static_cast<uint8_t>(row < 0 ? 0 : row);
}

}  // namespace

void scrollCells(uint8_t attribute, bool known) {
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  moveRows(0, 1, last);
  for (uint8_t column = 0; column < screen.columns; ++column) {
    screen.cells[last][column] = {0x20, attribute, known, false, 0};
  }
  screen.continued[last] = false;
  wrapRowMoved(-1);
}

void scrollUnknownCells(uint8_t used) {
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  moveRows(0, 1, last);
  memset(screen.cells[last], 0, sizeof(Cell) * (used > 0 ? used : 1));  // a write first, as layOutRows
  screen.continued[last] = false;
  wrapRowMoved(-1);
}

uint8_t programLineTop() { return wrappedLineTop(screen.continued, screen.cursorRow); }

uint8_t programLineBottom() {
  return wrappedLineBottom(screen.continued, screen.rows, screen.cursorRow);
}

bool roomForTextRow() { return programLineTop() > 0 || programLineBottom() + 1 < screen.rows; }

uint8_t insertCells() {
  const uint8_t top = programLineTop();
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  uint8_t inserted = 0;
  if (programLineBottom() < last) {
    moveRows(static_cast<uint8_t>(top + 1), top, last - top);
    inserted = top;
    ++screen.cursorRow;
    ++lineTop;
    if (wrapRow >= top) wrapRowMoved(1);
  } else {
    moveRows(0, 1, top - 1u);
    inserted = static_cast<uint8_t>(top - 1);
    if (wrapRow < top) wrapRowMoved(-1);
  }
  for (uint8_t column = 0; column < screen.columns; ++column) {
    screen.cells[inserted][column] = blankCell;
  }
  screen.continued[inserted] = false;
  return inserted;
}

uint8_t insertTextRow() { return renderer->insertRow(); }

void showBeforeKeyWait() { renderer->beforeKeyWait(); }
void finishScreen(bool freshLine) { renderer->finish(freshLine); }
void endPlainLines() {
  if (renderer != &plainRenderer) return;
  renderer->finish(false);
  sendOutput();
}

void leaveScreen() { renderer->leave(); }

bool resizeScreen() {
  if (typingRows() > 0) return false;
  renderer->resized();
  return true;
}

int cursorAlongLine() { return cursorAlong(); }
int cursorRowInLine() { return screen.cursorRow - lineTop; }

void layLineAnew(uint8_t columns, uint8_t rows, int top, uint8_t& first, uint8_t& count) {
  // The line's cells, in the order along it, before the rows are laid out anew.
  static Cell line[255 * 255];
  const int cursor = cursorAlong();
  const int available = (screen.rows - lineTop) * screen.columns;
  int length = lineLength > cursor + 1 ? lineLength : cursor + 1;
  if (length > available) length = available;
  for (int i = 0; i < length; ++i) {
    if (lineTop + i / screen.columns < 0) {
      line[i] = Cell{};
      continue;
    }
    line[i] = screen.cells[static_cast<size_t>(lineTop + i / screen.columns)][i % screen.columns];
  }
  screen.columns = columns;
  screen.rows = rows;
  layOutRows();
  for (uint8_t row = 0; row < rows; ++row) {
    std::fill_n(screen.cells[row], columns, Cell{});
    screen.continued[row] = false;
  }
  // A line longer than the screen keeps its end.
  int lineRows = (length - 1) / columns + 1;
  int skipped = 0;
  if (lineRows > rows) {
    skipped = (lineRows - rows) * columns;
    lineRows = rows;
  }
  if (top + lineRows > rows) top = rows - lineRows;
  if (top < 0) top = 0;
  for (int i = skipped; i < length; ++i) {
    screen.cells[static_cast<size_t>(top + (i - skipped) / columns)][(i - skipped) % columns] = line[i];
  }
  for (int row = top + 1; row < top + lineRows; ++row) screen.continued[row] = true;
  lineTop = top - skipped / columns;
  const int along = cursor < skipped ? skipped : cursor;
  screen.cursorRow = static_cast<uint8_t>(lineTop + along / columns);
  screen.cursorColumn = static_cast<uint8_t>(along % columns);
  // A cell in column 0 of the next row goes on with the line, as the character rule's wrap does.
  wrapPending = screen.cursorColumn == 0 && screen.cursorRow > top;
  wrapRow = static_cast<uint8_t>(wrapPending ? screen.cursorRow - 1 : 0);
  first = static_cast<uint8_t>(top);
  count = static_cast<uint8_t>(lineRows);
}
void comeBackToScreen() { renderer->comeBack(); }

uint8_t keptLineTop() {
  const uint8_t top = programLineTop();
  const uint8_t typing = typingRows();
  return typing < top ? static_cast<uint8_t>(top - typing) : 0;
}

uint8_t placeKeptLine(uint8_t top) {
  const uint8_t first = keptLineTop();
  const uint8_t count = static_cast<uint8_t>(programLineBottom() - first + 1);
  if (top + count > screen.rows) top = static_cast<uint8_t>(screen.rows - count);
  if (top < first) top = first;
  const uint8_t by = static_cast<uint8_t>(top - first);
  for (uint8_t moved = count; moved-- > 0;) {
    std::swap(screen.cells[first + moved], screen.cells[top + moved]);
    screen.continued[top + moved] = screen.continued[first + moved];
  }
  for (uint8_t row = 0; row < screen.rows; ++row) {
    if (row >= top && row < top + count) continue;
    std::fill_n(screen.cells[row], screen.columns, Cell{});
    screen.continued[row] = false;
  }
  screen.cursorRow = static_cast<uint8_t>(screen.cursorRow + by);
  lineTop += by;
  if (wrapPending) wrapRowMoved(by);
  return top;
}
bool screenFinished() { return renderer->finished(); }

// Each run starts from a clean screen: where an earlier run in the same process (the in-memory
// host's) left cells, they are cleared. Their count is taken by an exchange, a write: the first
// touch of the memory that holds it is then one page fault, where a look and a write cost two.
void startScreen(const TerminalDevice& device) {
  std::fill_n(rowCells, __atomic_exchange_n(&cellsUsed, 0, __ATOMIC_RELAXED), Cell{});
  screen.columns = 80;
  screen.rows = 25;
  screen.cursorShape = 0x0607;
  memset(screen.continued, 0, sizeof screen.continued);
  wrapPending = false;
  wrapToNext = false;
  latestAttribute = 0x07;
  startConsoleRows();
  useTerminalDevice(device);
  renderer = device.kind == DeviceKind::terminal ? &terminalRenderer : &plainRenderer;
  renderer->start();
  layOutRows();
  programColumns = screen.columns;
  lineTop = lineProgramRow = programRow = screen.cursorRow;
  lineLength = screen.cursorColumn + 1;
  lineCells = 0;
}

uint8_t screenColumns() { return screen.columns; }
uint8_t screenRows() { return screen.rows; }

void screenCursor(uint8_t& column, uint8_t& row) {
  const int along = screen.cursorRow < lineTop ? screen.cursorColumn : cursorAlong();
  column = static_cast<uint8_t>(along % programColumns);
  row = static_cast<uint8_t>(lineProgramRow + along / programColumns);
}

namespace {

// The model's cursor goes that far along the line; rows it needs below the last are scrolled
// in.
void placeAlong(int along) {
  int row = lineTop + along / screen.columns;
  for (const int last = screen.rows - 1; row > last; --row) {
    renderer->scrollUp(latestAttribute);
    --lineTop;
  }
  screen.cursorColumn = static_cast<uint8_t>(along % screen.columns);
  screen.cursorRow = static_cast<uint8_t>(row);
  if (along + 1 > lineLength) lineLength = along + 1;
}

// A line begins at the program's row: below the present line as far as the program's rows lie
// below its last, or above its first as far as they lie above it (one model row for each
// program row between). A row below the model's last is reached by scrolling.
void beginLine(int row) {
  const int lineRows = lineCells == 0 ? 1 : (lineCells - 1) / screen.columns + 1;
  const int lastProgramRow = lineProgramRow + (lineLength == 0 ? 0 : (lineLength - 1) / programColumns);
  int top = row > lastProgramRow ? lineTop + lineRows + (row - lastProgramRow - 1)
                                 : lineTop - (lineProgramRow - row);
  if (top < 0) top = 0;
  for (const int last = screen.rows - 1; top > last; --top) renderer->scrollUp(latestAttribute);
  lineTop = top;
  lineProgramRow = row;
  lineLength = 0;
  lineCells = 0;
}

}  // namespace

void screenSetCursor(uint8_t column, uint8_t row) {
  if (column >= programColumns) column = static_cast<uint8_t>(programColumns - 1);
  // The cursor's own row is always one of its line's (placeAlong makes the line reach it), so a
  // place on it, the place of each next character, neither continues the line nor begins one.
  if (row != programRow) {
    const int lastProgramRow = lineProgramRow + (lineLength == 0 ? 0 : (lineLength - 1) / programColumns);
    const bool continues = row == programRow + 1 && column == 0 && wrapToNext;
    if (!continues && (row < lineProgramRow || row > lastProgramRow)) beginLine(row);
  }
  wrapToNext = false;  // only the place right after that cell continues the line
  programRow = row;
  placeAlong((row - lineProgramRow) * programColumns + column);
}

// A cell rewritten as it stands (the blink bit aside, which does not show) sends nothing.
void screenWriteCell(uint8_t character, uint8_t attribute) {
  Cell& cell = screen.cells[screen.cursorRow][screen.cursorColumn];
  latestAttribute = attribute;
  if (screen.cursorColumn == 0) {
    screen.continued[screen.cursorRow] =
        wrapPending && wrapRow + 1 == screen.cursorRow;
  }
  wrapPending = screen.cursorColumn + 1 == screen.columns;
  wrapRow = screen.cursorRow;
  const int along = cursorAlong();
  wrapToNext = screen.cursorRow >= lineTop && along % programColumns == programColumns - 1;
  if (along + 1 > lineCells) lineCells = along + 1;
  if (cell.known && cell.unicode == 0 && !cell.tail && cell.character == character &&
      ((cell.attribute ^ attribute) & 0x7F) == 0) {
    return;
  }
  cell = {character, attribute, true, false, 0};
  renderer->cellWritten(character, attribute);
}

// The program's rows move up one: its next row is the one after its row now, on a new blank
// line in the attribute (scrolled in when the model has no row for it).
void screenScrollUp(uint8_t attribute) {
  latestAttribute = attribute;
  --lineProgramRow;
  --programRow;
}

void screenBell() { renderer->bell(); }

uint16_t screenCursorShape() { return screen.cursorShape; }

void screenSetCursorShape(uint16_t shape) {
  screen.cursorShape = shape;
  renderer->cursorShapeChanged(shape);
}

void screenFlush() { renderer->flush(); }

}  // namespace platform::common
