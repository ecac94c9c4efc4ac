// The screen of the host seam on DOS: the video BIOS (interrupt 10h) on display page 0.
#include "platform/dos/bios.h"
#include "platform/dos/breaks_dos.h"
#include "platform/screen.h"

namespace platform {

namespace {

using dos::Registers;

constexpr uint8_t page = 0;
constexpr uint8_t colourText = 3;  // 80 by 25 colour text
constexpr uint8_t monochromeText = 7;
constexpr uint8_t rowsWhenUnreported = 25;

uint8_t columns = 80;
uint8_t rows = rowsWhenUnreported;

Registers video(uint16_t ax, uint16_t bx = page << 8, uint16_t cx = 0, uint16_t dx = 0) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  dos::interrupt<0x10>(r);
  return r;
}

uint8_t high(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t low(uint16_t word) { return static_cast<uint8_t>(word); }

// The number of text rows as an EGA or later reports it (font information, function 11h/30h,
// gives the last row in DL); an older display leaves DL alone and has 25.
uint8_t reportedRows() {
  const Registers r = video(0x1130, 0x0000, 0, 0);
  return low(r.dx) != 0 ? static_cast<uint8_t>(low(r.dx) + 1) : rowsWhenUnreported;
}

}  // namespace

void videoStart() {
  Registers mode = video(0x0F00);
  if (const uint8_t current = low(mode.ax); current > colourText && current != monochromeText) {
    video(colourText);  // function 00h: a graphics mode becomes text, the screen cleared
    mode = video(0x0F00);
  }
  columns = high(mode.ax);
  rows = reportedRows();
  dos::startBreakNotification();
}

// MORBEL.COM runs no command that writes its product to standard output: the screen is the PC's.
void videoStartPlain() { videoStart(); }

uint8_t videoColumns() { return columns; }
uint8_t videoRows() { return rows; }

uint8_t videoAttributeAtCursor() { return high(video(0x0800).ax); }

void videoCursor(uint8_t& column, uint8_t& row) {
  const Registers r = video(0x0300);
  column = low(r.dx);
  row = high(r.dx);
}

void videoSetCursor(uint8_t column, uint8_t row) {
  video(0x0200, page << 8, 0, static_cast<uint16_t>(row << 8 | column));
}

void videoWriteCell(uint8_t character, uint8_t attribute) {
  video(static_cast<uint16_t>(0x0900 | character), static_cast<uint16_t>(page << 8 | attribute), 1);
}

void videoScrollUp(uint8_t attribute) {
  const uint16_t bottomRight = static_cast<uint16_t>((rows - 1) << 8 | (columns - 1));
  video(0x0601, static_cast<uint16_t>(attribute << 8), 0x0000, bottomRight);
}

void videoBell() { video(0x0E07); }  // teletype output of BEL only sounds the bell

uint16_t videoCursorShape() { return video(0x0300).cx; }

void videoSetCursorShape(uint16_t shape) { video(0x0100, page << 8, shape); }

// Every cell and cursor change above reaches the display at once.
void videoFlush() {}

}  // namespace platform
