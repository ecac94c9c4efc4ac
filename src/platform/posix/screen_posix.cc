// The seam's screen on Linux: the model of the cells and the cursor, each change handed to the
// renderer chosen at the start. Attribute 07h is the terminal's default colours and the cursor
// shape starts as the PC's underline, 0607h.
#include <string.h>

#include "platform/posix/screen_posix.h"
#include "platform/posix/terminal_posix.h"
#include "platform/screen.h"

namespace platform {

namespace posix {

ScreenModel screen = {80, 25, 0, 0, 0x0607, {}};

// Plain text until the start has looked for a terminal.
const Renderer* volatile renderer = &plainRenderer;

namespace {

constexpr Cell blankCell = {0x20, 0x07, true, false, 0};

// How far the program's rows lie below the rows it addresses (see screen_posix.h).
uint8_t rowShift = 0;

// The attribute of the program's latest output: the new line of a scroll that takes back the
// shift is blank in it.
uint8_t latestAttribute = 0x07;

}  // namespace

void scrollCells(uint8_t attribute, bool known) {
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  memmove(screen.cells, screen.cells + 1, sizeof screen.cells[0] * last);
  for (uint8_t column = 0; column < screen.columns; ++column) {
    screen.cells[last][column] = {0x20, attribute, known, false, 0};
  }
}

uint8_t insertCells() {
  const uint8_t row = screen.cursorRow;
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  uint8_t inserted = 0;
  if (row < last) {
    memmove(screen.cells + row + 1, screen.cells + row, sizeof screen.cells[0] * (last - row));
    inserted = row;
    ++screen.cursorRow;
    ++rowShift;
  } else {
    memmove(screen.cells, screen.cells + 1, sizeof screen.cells[0] * (row - 1));
    inserted = static_cast<uint8_t>(row - 1);
  }
  for (uint8_t column = 0; column < screen.columns; ++column) {
    screen.cells[inserted][column] = blankCell;
  }
  return inserted;
}

uint8_t insertTextRow() { return renderer->insertRow(); }

void showBeforeKeyWait() { renderer->beforeKeyWait(); }
void finishScreen() { renderer->finish(); }

}  // namespace posix

using posix::renderer;
using posix::rowShift;
using posix::screen;

void videoStart() {
  renderer = posix::openConsole() == posix::ConsoleKind::terminal ? &posix::terminalRenderer
                                                                  : &posix::plainRenderer;
  renderer->start();
}

uint8_t videoColumns() { return screen.columns; }
uint8_t videoRows() { return screen.rows; }

uint8_t videoAttributeAtCursor() { return 0x07; }  // a terminal cannot tell it

void videoCursor(uint8_t& column, uint8_t& row) {
  column = screen.cursorColumn;
  row = static_cast<uint8_t>(screen.cursorRow - rowShift);
}

// A row that the shift puts below the screen is reached by scrolling, one row of the shift
// taken back for each scroll.
void videoSetCursor(uint8_t column, uint8_t row) {
  const unsigned last = screen.rows - 1u;
  if (column >= screen.columns) column = static_cast<uint8_t>(screen.columns - 1);
  unsigned shown = row + rowShift;
  while (shown > last && rowShift > 0) {
    renderer->scrollUp(posix::latestAttribute);
    --rowShift;
    --shown;
  }
  screen.cursorColumn = column;
  screen.cursorRow = static_cast<uint8_t>(shown > last ? last : shown);
}

// A cell rewritten as it stands (the blink bit aside, which does not show) sends nothing.
void videoWriteCell(uint8_t character, uint8_t attribute) {
  posix::Cell& cell = screen.cells[screen.cursorRow][screen.cursorColumn];
  posix::latestAttribute = attribute;
  if (cell.known && cell.unicode == 0 && !cell.tail && cell.character == character &&
      ((cell.attribute ^ attribute) & 0x7F) == 0) {
    return;
  }
  cell = {character, attribute, true, false, 0};
  renderer->cellWritten(character, attribute);
}

void videoScrollUp(uint8_t attribute) {
  posix::latestAttribute = attribute;
  renderer->scrollUp(attribute);
}

void videoBell() { renderer->bell(); }

uint16_t videoCursorShape() { return screen.cursorShape; }

void videoSetCursorShape(uint16_t shape) {
  screen.cursorShape = shape;
  renderer->cursorShapeChanged(shape);
}

void videoFlush() { renderer->flush(); }

}  // namespace platform
