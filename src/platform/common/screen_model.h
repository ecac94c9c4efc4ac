// The screen of a host that draws on a terminal: a model of its cells (character and attribute, or unknown where the run has
// not written) and of the cursor, kept by the seam's screen functions, and shown by one of two
// renderers chosen once at the start of the run by the kind of the host's device
// (terminal_device.h): escape sequences on a terminal that can place its cursor, or plain text
// lines.
//
// Next to the program's own output the screen shows the text of the console device CON (what a
// run writes to CON, and the lines typed for an import from CON; see console_rows.h). That
// text goes into rows of its own, each inserted just above the program's line (the cursor's row,
// with the rows its text wrapped from and into): while there is room below, the program's line
// moves down one row; on the last row the rows above it scroll up instead. The program keeps addressing its line by the row it had: the rows
// it gives and is given are shifted by the rows its line moved down, until its output goes past
// the last row, which then scrolls the screen and takes the shift back. So an in-place figure in
// the program's line stays readable next to any number of lines of CON text, and those lines
// are never written over.
//
// A host's seam functions of the screen (screen.h) call the functions at the end of this file.
#pragma once
#include <stdint.h>

#include <array>

#include "platform/common/terminal_device.h"

namespace platform::common {

struct Cell {
  uint8_t character;  // a byte of the PC character set, shown as its glyph
  uint8_t attribute;
  bool known;         // false where the run has not written
  bool tail;          // the right half of a wide character in the cell before
  uint32_t unicode;   // text of CON: when not 0, the character shown instead of the glyph
};

struct ScreenModel {
  uint8_t columns;
  uint8_t rows;
  uint8_t cursorColumn;
  uint8_t cursorRow;
  uint16_t cursorShape;
  // cells[row][column]. A row is reached through its pointer, so that the rows move (a scroll,
  // an inserted row) by their pointers and not by their cells.
  std::array<Cell*, 255> cells;
  bool continued[255];   // the row goes on with the program's text that wrapped from the row above
};

extern ScreenModel screen;

// Moves the rows of cells up by one; the new last row is blank in the attribute, its cells
// known or not.
void scrollCells(uint8_t attribute, bool known);

// Moves the rows of cells up by one for a renderer that shows blank and unknown cells alike:
// the new last row's cells are all unknown. Of the row that leaves the top only its first used
// cells can have been written since it was last cleared; only those are cleared, so a scroll
// touches no more of the cells than the run wrote.
void scrollUnknownCells(uint8_t used);

// The first and the last row of the program's line: the cursor's row and the rows it continues
// and that continue it.
uint8_t programLineTop();
uint8_t programLineBottom();

// A row can be inserted above the program's line: that line does not fill the screen.
bool roomForTextRow();

// Inserts a blank row into the model just above the program's line, as the screen's comment
// says: that line and the rows below it move down one (the cursor with them) when its last row
// is not the screen's, otherwise the rows above it move up one. Returns the new row. Needs
// roomForTextRow.
uint8_t insertCells();

// Inserts a blank row for CON text on the screen (insertCells and the renderer); returns it.
// Needs roomForTextRow.
uint8_t insertTextRow();

// The first row that is drawn again with the program's line when the device shows it anew: the
// first row of a line being typed for CON just above it, else the program's line's first.
uint8_t keptLineTop();

// Moves the rows from keptLineTop to programLineBottom down to begin at row top (not above where
// they are, and not so far that the last passes the screen's last row); every other row becomes
// unknown, as the device now shows there what the model does not know. The program goes on
// addressing its line by the row it had. Returns the row the block begins at.
uint8_t placeKeptLine(uint8_t top);

// How far along the program's line the cursor is, and which of the line's rows it is on.
int cursorAlongLine();
int cursorRowInLine();

// The model takes the size: the program's line, up to the later of its end and the cursor, is
// laid out again at the new width from row top (or as far above it as its rows need), every other
// row unknown; the program goes on addressing it as before. first and count receive the rows the
// line takes.
void layLineAnew(uint8_t columns, uint8_t rows, int top, uint8_t& first, uint8_t& count);

// What a renderer does at each event of the screen. Each function writes to the console's output
// buffer; only flush, bell, beforeKeyWait, typingAt while typing and finish must leave it sent.
struct Renderer {
  void (*start)();  // sets the model's size and cursor as the device has them
  void (*cellWritten)(uint8_t character, uint8_t attribute);  // the cell under the cursor changed
  void (*scrollUp)(uint8_t attribute);  // scrolls the model (by scrollCells or scrollUnknownCells) and the device
  void (*bell)();
  void (*cursorShapeChanged)(uint16_t shape);
  void (*flush)();          // the cells and the cursor visible as the model has them
  void (*beforeKeyWait)();  // what the user must see before a key (a prompt, its bell) is out
  // At the end of the run: the screen's part of putting it back; with freshLine (an end by a
  // signal, in the middle of whatever was shown) the cursor goes to a line of its own.
  void (*finish)(bool freshLine);
  bool (*finished)();       // finish would send nothing: the screen shows all there is
  uint8_t (*insertRow)();   // inserts the row (by insertCells) and on the device; returns it
  void (*textRowChanged)(uint8_t row);  // cells of a CON text row changed
  void (*textRowDone)(uint8_t row);     // a CON text row is complete
  // Typing goes on at the place (typing), or has stopped (not typing): while it goes on, the
  // user sees the row typed into and the cursor at the place.
  void (*typingAt)(uint8_t column, uint8_t row, bool typing);
  // The run is suspended: the device is left as finish(true) leaves it, the model kept.
  void (*leave)();
  // The run goes on after a suspension: the device shows the program's line again where its
  // cursor now is, as the model has it.
  void (*comeBack)();
  // The device's window changed its size: the program's line is shown again at the new width.
  void (*resized)();
};

extern const Renderer terminalRenderer;  // terminal_screen.cc
extern const Renderer plainRenderer;     // plain_screen.cc

extern const Renderer* volatile renderer;  // the one chosen at the start

// ---- The screen as the seam offers it (screen.h), columns and rows from 0 ------------------

// Takes the device for the run and chooses the renderer by its kind; the size and the cursor
// are then as the device has them.
void startScreen(const TerminalDevice& device);

uint8_t screenColumns();
uint8_t screenRows();
void screenCursor(uint8_t& column, uint8_t& row);
void screenSetCursor(uint8_t column, uint8_t row);
void screenWriteCell(uint8_t character, uint8_t attribute);
void screenScrollUp(uint8_t attribute);
void screenBell();
uint16_t screenCursorShape();
void screenSetCursorShape(uint16_t shape);
void screenFlush();

// The renderer's parts for the keyboard and for the end of the run.
void showBeforeKeyWait();
void finishScreen(bool freshLine);
bool screenFinished();

// Before the program writes to another stream that may show beside the screen (its failure report
// to standard output): plain lines still open go out, ended, so that the lines come in the order
// they were written. A terminal shows the report at its cursor, as the PC screen does.
void endPlainLines();

// The run is suspended, and goes on (see Renderer).
void leaveScreen();
void comeBackToScreen();

// The device's window changed its size (see Renderer). False while a line is typed for CON: the
// change is then to be dealt with once it is typed.
bool resizeScreen();

}  // namespace platform::common
