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

void scrollCells(uint8_t attribute, bool known) {
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  memmove(screen.cells, screen.cells + 1, sizeof screen.cells[0] * last);
  for (uint8_t column = 0; column < screen.columns; ++column) {
    screen.cells[last][column] = {0x20, attribute, known};
  }
}

namespace {

// Plain text until the start has looked for a terminal.
const Renderer* volatile renderer = &plainRenderer;

}  // namespace

void showBeforeKeyWait() { renderer->beforeKeyWait(); }
void finishScreen() { renderer->finish(); }

}  // namespace posix

using posix::renderer;
using posix::screen;

void videoStart() {
  renderer = posix::openConsole() ? &posix::terminalRenderer : &posix::plainRenderer;
  renderer->start();
}

uint8_t videoColumns() { return screen.columns; }
uint8_t videoRows() { return screen.rows; }

uint8_t videoAttributeAtCursor() { return 0x07; }  // a terminal cannot tell it

void videoCursor(uint8_t& column, uint8_t& row) {
  column = screen.cursorColumn;
  row = screen.cursorRow;
}

void videoSetCursor(uint8_t column, uint8_t row) {
  if (column >= screen.columns) column = static_cast<uint8_t>(screen.columns - 1);
  if (row >= screen.rows) row = static_cast<uint8_t>(screen.rows - 1);
  screen.cursorColumn = column;
  screen.cursorRow = row;
}

// A cell rewritten as it stands (the blink bit aside, which does not show) sends nothing.
void videoWriteCell(uint8_t character, uint8_t attribute) {
  posix::Cell& cell = screen.cells[screen.cursorRow][screen.cursorColumn];
  if (cell.known && cell.character == character && ((cell.attribute ^ attribute) & 0x7F) == 0) return;
  cell = {character, attribute, true};
  renderer->cellWritten(character, attribute);
}

void videoScrollUp(uint8_t attribute) { renderer->scrollUp(attribute); }

void videoBell() { renderer->bell(); }

uint16_t videoCursorShape() { return screen.cursorShape; }

void videoSetCursorShape(uint16_t shape) {
  screen.cursorShape = shape;
  renderer->cursorShapeChanged(shape);
}

void videoFlush() { renderer->flush(); }

}  // namespace platform
