// The text screen of the host, as a PC video BIOS offers it on display page 0. Columns and rows
// count from 0 at the top-left corner.
//
// Character cells hold a byte of the PC character set and an attribute byte (bits 0-2 foreground,
// bit 3 intensity, bits 4-6 background, bit 7 blink). None of these operations can fail.
#pragma once
#include <stdint.h>

namespace platform {

// Takes over the screen and the keyboard for the run and switches Ctrl-Break notification on.
// What it changes is put back by exitProcess.
void videoStart();
// Starts the screen for a run whose product goes to standard output: nothing of the terminal is
// taken over and no key is read; what the program shows goes out as plain lines where the host
// sends its messages (standard error), so that a mail client's screen or a pipe stays as it was.
void videoStartPlain();

uint8_t videoColumns();
uint8_t videoRows();

// The attribute of the cell under the cursor as the run found it.
uint8_t videoAttributeAtCursor();

void videoCursor(uint8_t& column, uint8_t& row);
void videoSetCursor(uint8_t column, uint8_t row);

// Stores the character with the attribute in the cell under the cursor; the cursor stays.
void videoWriteCell(uint8_t character, uint8_t attribute);

// Scrolls the whole screen up one line; the new bottom line is blank in the attribute.
void videoScrollUp(uint8_t attribute);

// Sounds the bell; nothing moves and nothing is stored.
void videoBell();

// The cursor shape: high byte start scan line (bit 5 set hides the cursor), low byte end line.
uint16_t videoCursorShape();
void videoSetCursorShape(uint16_t shape);

// Makes everything stored so far visible, with the hardware cursor in place.
void videoFlush();

}  // namespace platform
