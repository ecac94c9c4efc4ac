// The text screen of the in-memory host: 80 by 25 cells of a character and an attribute, a
// hardware cursor with its shape, a bell counter, and the rows that scrolled off the top.
// Every change is stored at once; videoFlush marks the moment it became visible, which the key
// waits record, so that a test can tell a prompt that was on the screen before the wait from one
// that was still held back.
#include <string.h>

#include <string>
#include <vector>

#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"
#include "platform/screen.h"

namespace platform {

namespace fake {

namespace {

constexpr uint16_t startShape = 0x0607;
constexpr uint16_t hiddenBit = 0x2000;

struct Cell {
  uint8_t character;
  uint8_t attribute;
};

struct Screen {
  Cell cells[screenRows][screenColumns];
  uint8_t column = 0;
  uint8_t row = 0;
  uint16_t shape = startShape;
  unsigned bells = 0;
  bool changedSinceFlush = false;
  std::vector<std::string> scrolledOff;
  std::vector<KeyWait> waits;
};

Screen screen;

void fill(uint8_t attribute) {
  for (auto& row : screen.cells) {
    for (Cell& cell : row) cell = {' ', attribute};
  }
}

std::string textOf(const Cell (&row)[screenColumns], uint8_t end) {
  std::string text;
  for (uint8_t column = 0; column < end; ++column) text += static_cast<char>(row[column].character);
  return text;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

void checkPlace(uint8_t column, uint8_t row) {
  if (column >= screenColumns || row >= screenRows) {
    fail("a screen place outside the screen: column " + std::to_string(column) + ", row " +
         std::to_string(row));
  }
}

}  // namespace

void resetScreen() {
  screen = Screen();
  fill(0x07);
}

void prepareScreen(uint8_t attribute, uint8_t column, uint8_t row) {
  checkPlace(column, row);
  fill(attribute);
  screen.column = column;
  screen.row = row;
}

std::string rowText(uint8_t row) {
  checkPlace(0, row);
  return trimmed(textOf(screen.cells[row], screenColumns));
}

uint8_t characterAt(uint8_t column, uint8_t row) {
  checkPlace(column, row);
  return screen.cells[row][column].character;
}

uint8_t attributeAt(uint8_t column, uint8_t row) {
  checkPlace(column, row);
  return screen.cells[row][column].attribute;
}

std::vector<std::string> transcript() {
  std::vector<std::string> lines = screen.scrolledOff;
  uint8_t last = screen.row;
  for (uint8_t row = screen.row; row < screenRows; ++row) {
    if (!rowText(row).empty()) last = row;
  }
  for (uint8_t row = 0; row <= last; ++row) lines.push_back(rowText(row));
  return lines;
}

uint8_t cursorColumn() { return screen.column; }
uint8_t cursorRow() { return screen.row; }
uint16_t cursorShape() { return screen.shape; }
bool cursorHidden() { return (screen.shape & hiddenBit) != 0; }
unsigned bellCount() { return screen.bells; }

const std::vector<KeyWait>& keyWaits() { return screen.waits; }

// Called by keyboardRead at every wait.
void recordKeyWait() {
  screen.waits.push_back({textOf(screen.cells[screen.row], screen.column),
                          !screen.changedSinceFlush, screen.bells, cursorHidden()});
}

bool screenHolds(std::string_view text) {
  for (uint8_t row = 0; row < screenRows; ++row) {
    if (textOf(screen.cells[row], screenColumns).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace fake

using fake::screen;
using fake::screenColumns;
using fake::screenRows;

// The screen and the keys are the machine's own from the start; there is nothing to take over.
void videoStart() {}
void videoStartPlain() {}

uint8_t videoColumns() { return screenColumns; }
uint8_t videoRows() { return screenRows; }

uint8_t videoAttributeAtCursor() { return screen.cells[screen.row][screen.column].attribute; }

void videoCursor(uint8_t& column, uint8_t& row) {
  column = screen.column;
  row = screen.row;
}

void videoSetCursor(uint8_t column, uint8_t row) {
  fake::checkPlace(column, row);
  screen.column = column;
  screen.row = row;
  screen.changedSinceFlush = true;
}

void videoWriteCell(uint8_t character, uint8_t attribute) {
  screen.cells[screen.row][screen.column] = {character, attribute};
  screen.changedSinceFlush = true;
}

void videoScrollUp(uint8_t attribute) {
  screen.scrolledOff.push_back(fake::trimmed(fake::textOf(screen.cells[0], screenColumns)));
  memmove(screen.cells[0], screen.cells[1], sizeof screen.cells - sizeof screen.cells[0]);
  for (fake::Cell& cell : screen.cells[screenRows - 1]) cell = {' ', attribute};
  screen.changedSinceFlush = true;
}

void videoBell() { ++screen.bells; }

uint16_t videoCursorShape() { return screen.shape; }

void videoSetCursorShape(uint16_t shape) {
  screen.shape = shape;
  screen.changedSinceFlush = true;
}

void videoFlush() {
  screen.changedSinceFlush = false;
  fake::screenShown();
}

}  // namespace platform
