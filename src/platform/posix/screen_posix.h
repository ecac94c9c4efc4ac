// The Linux screen: a model of its cells (character and attribute, or unknown where the run has
// not written) and of the cursor, kept by the seam's screen functions, and shown by one of two
// renderers chosen once at the start of the run: escape sequences on the terminal, or plain text
// on standard error without one.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <stdint.h>

namespace platform::posix {

struct Cell {
  uint8_t character;
  uint8_t attribute;
  bool known;  // false where the run has not written
};

struct ScreenModel {
  uint8_t columns;
  uint8_t rows;
  uint8_t cursorColumn;
  uint8_t cursorRow;
  uint16_t cursorShape;
  Cell cells[255][255];  // [row][column]
};

extern ScreenModel screen;

// Moves the rows of cells up by one; the new last row is blank in the attribute, its cells
// known or not.
void scrollCells(uint8_t attribute, bool known);

// What a renderer does at each event of the screen. Each function writes to the console's output
// buffer; only flush, bell, beforeKeyWait and finish must leave it sent.
struct Renderer {
  void (*start)();  // sets the model's size and cursor as the device has them
  void (*cellWritten)(uint8_t character, uint8_t attribute);  // the cell under the cursor changed
  void (*scrollUp)(uint8_t attribute);  // scrolls the model (by scrollCells) and the device
  void (*bell)();
  void (*cursorShapeChanged)(uint16_t shape);
  void (*flush)();          // the cells and the cursor visible as the model has them
  void (*beforeKeyWait)();  // what the user must see before a key (a prompt, its bell) is out
  void (*finish)();         // at the end of the run: the screen's part of putting it back
};

extern const Renderer terminalRenderer;  // terminal_screen_posix.cc
extern const Renderer plainRenderer;     // plain_screen_posix.cc

// The renderer's parts for the keyboard and for the end of the run.
void showBeforeKeyWait();
void finishScreen();

}  // namespace platform::posix
