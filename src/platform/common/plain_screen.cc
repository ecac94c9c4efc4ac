// The screen as plain text lines, for a log, a screen reader or a terminal that cannot place its
// cursor, with no escape sequences at all: the device is such a terminal, or a stream without
// one (standard error on Linux).
//
// The model is 255 columns wide, so that no line of the program is broken into two (the device
// shows a long line as it shows any). It starts with the cursor in column 0 of the last row, so that the cursor leaves a line
// downwards (by LF or wrap) only by scrolling it up. A screen line is written out, with its
// trailing blanks removed and a "\n", when it scrolls up; until then in-place rewrites only change
// the model, so a progress figure shows only in its final form.
//
// Before a key wait and at a bell the line is written up to the cursor, so that a prompt and its
// bell (a BEL byte) are out on the device before the wait; the rest of that line follows when the
// line is left. A line that has been written out is not written again: a later change to it
// (after the cursor moved back up into it) does not show. At the end the unfinished line is
// written out. Glyphs are written as on the terminal, and BEL and the line ends are the only
// control bytes.
//
// A CON text row is written out when it is complete; the line typed into one is written as it is
// typed, and on a terminal a key taken back is erased with BS, space, BS (the only other control
// bytes then).
#include <string.h>

#include "platform/common/screen_model.h"

namespace platform::common {

namespace {

// Per row, how many columns went out already and whether the row is done.
uint8_t writtenUpTo[255];
bool rowDone[255];
// Per row, how far its cells may have been written: every cell from there on is unknown, as the
// rows are at the start and as a scroll leaves the new one (scrollUnknownCells). A line without
// a terminal is short on a row 255 cells wide, so its end is looked for, and the row cleared
// when it scrolls off, only as far as it was written.
uint8_t cellsEnd[255];

bool blank(const Cell& cell) {
  if (!cell.known) return true;
  return cell.unicode == 0 && !cell.tail && (cell.character == 0x00 || cell.character == 0x20);
}

// The row's length without its trailing blanks.
uint8_t contentEnd(uint8_t row) {
  uint8_t end = cellsEnd[row];
  while (end > 0 && blank(screen.cells[row][end - 1])) --end;
  return end;
}

// Writes the cells of a row from the part already written out up to end (exclusive).
void writeRowPart(uint8_t row, uint8_t end) {
  for (uint8_t column = writtenUpTo[row]; column < end; ++column) {
    const Cell& cell = screen.cells[row][column];
    if (cell.tail) continue;  // written with the wide character before it
    if (cell.unicode != 0) {
      putUnicode(cell.unicode);
    } else {
      putGlyph(cell.known ? cell.character : 0x20);
    }
  }
  if (end > writtenUpTo[row]) writtenUpTo[row] = end;
}

void finishRow(uint8_t row) {
  if (rowDone[row]) return;
  writeRowPart(row, contentEnd(row));
  put('\n');
  rowDone[row] = true;
}

// The line under the cursor up to the cursor, and out to the device.
void writeLineSoFar() {
  if (!rowDone[screen.cursorRow]) writeRowPart(screen.cursorRow, screen.cursorColumn);
  sendOutput();
}

// A line is never broken: the model is as wide as it can be, wider than any line of the program.
void start() {
  screen.columns = 255;
  screen.cursorRow = static_cast<uint8_t>(screen.rows - 1);
  screen.cursorColumn = 0;
  for (uint8_t row = 0; row < screen.rows; ++row) rowDone[row] = row != screen.cursorRow;
  memset(writtenUpTo, 0, sizeof writtenUpTo);
  memset(cellsEnd, 0, sizeof cellsEnd);
}

// Shows when its line is left.
void cellWritten(uint8_t, uint8_t) {
  if (screen.cursorColumn >= cellsEnd[screen.cursorRow]) {
    cellsEnd[screen.cursorRow] = static_cast<uint8_t>(screen.cursorColumn + 1);
  }
}

// A blank cell and an unknown one show alike here, so the new line is left unknown.
void scrollUp(uint8_t) {
  const uint8_t last = static_cast<uint8_t>(screen.rows - 1);
  for (uint8_t row = 0; row < screen.rows; ++row) finishRow(row);
  const uint8_t leaving = cellsEnd[0];
  memmove(writtenUpTo, writtenUpTo + 1, last);
  memmove(rowDone, rowDone + 1, last);
  memmove(cellsEnd, cellsEnd + 1, last);
  writtenUpTo[last] = 0;
  rowDone[last] = false;
  cellsEnd[last] = 0;
  scrollUnknownCells(leaving);
}

void bell() {
  writeLineSoFar();
  put('\a');
  sendOutput();
}

void cursorShapeChanged(uint16_t) {}  // plain text has no cursor

void flush() { sendOutput(); }

// A row that finish writes out: not done, and something of it is shown or to be shown.
bool unfinished(uint8_t row) {
  return !rowDone[row] && (writtenUpTo[row] > 0 || contentEnd(row) > 0);
}

void finish(bool) {
  for (uint8_t row = 0; row < screen.rows; ++row) {
    if (unfinished(row)) finishRow(row);
  }
}

bool finished() {
  for (uint8_t row = 0; row < screen.rows; ++row) {
    if (unfinished(row)) return false;
  }
  return true;
}

// Every row above the new one is complete by now and goes out before the rows move.
uint8_t insertRow() {
  const uint8_t top = programLineTop();
  for (uint8_t row = 0; row < top; ++row) finishRow(row);
  if (programLineBottom() + 1 < screen.rows) {
    const size_t below = static_cast<size_t>(screen.rows - 1 - top);
    memmove(writtenUpTo + top + 1, writtenUpTo + top, below);
    memmove(rowDone + top + 1, rowDone + top, below);
    memmove(cellsEnd + top + 1, cellsEnd + top, below);
  } else {
    memmove(writtenUpTo, writtenUpTo + 1, static_cast<size_t>(top - 1));
    memmove(rowDone, rowDone + 1, static_cast<size_t>(top - 1));
    memmove(cellsEnd, cellsEnd + 1, static_cast<size_t>(top - 1));
  }
  const uint8_t row = insertCells();
  writtenUpTo[row] = 0;
  rowDone[row] = false;
  cellsEnd[row] = screen.columns;  // blank cells, known, all across; CON text is written into it
  return row;
}

void textRowChanged(uint8_t) {}  // shows when complete, or as it is typed

void textRowDone(uint8_t row) { finishRow(row); }

// A row begun for typing that got nothing (the keys ended) is never written out.
void typingAt(uint8_t column, uint8_t row, bool typing) {
  if (!typing) {
    if (contentEnd(row) == 0 && writtenUpTo[row] == 0) rowDone[row] = true;
    return;
  }
  if (rowDone[row]) return;
  if (writtenUpTo[row] > column) {
    if (onTerminal()) {
      for (uint8_t i = column; i < writtenUpTo[row]; ++i) put("\b \b");
    }
    writtenUpTo[row] = column;
  }
  writeRowPart(row, column);
  sendOutput();
}

// A line written in part (a prompt) is ended for what the terminal shows meanwhile, and written
// again when the run goes on.
void leave() {
  if (!rowDone[screen.cursorRow] && writtenUpTo[screen.cursorRow] > 0) put('\n');
  sendOutput();
}

void comeBack() {
  const uint8_t row = screen.cursorRow;
  if (rowDone[row] || writtenUpTo[row] == 0) return;
  const uint8_t written = writtenUpTo[row];
  writtenUpTo[row] = 0;
  writeRowPart(row, written);
  sendOutput();
}

// Plain lines are as long as they are, at any size.
void resized() {}

}  // namespace

const Renderer plainRenderer = {start,     cellWritten,    scrollUp,    bell,     cursorShapeChanged,
                                flush,     writeLineSoFar, finish,      finished, insertRow,
                                textRowChanged, textRowDone, typingAt, leave,    comeBack,
                                resized};

}  // namespace platform::common
