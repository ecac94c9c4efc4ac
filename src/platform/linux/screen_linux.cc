// The seam's screen on Linux: the shared screen model (common/screen_model.h) on the console
// device that the terminal opens, attribute 07h the terminal's default colours.
#include "platform/common/screen_model.h"
#include "platform/linux/breaks_linux.h"
#include "platform/linux/terminal_linux.h"
#include "platform/screen.h"

namespace platform {

void videoStart() { common::startScreen(linux_host::openConsole()); }
void videoStartPlain() { common::startScreen(linux_host::openPlainConsole()); }

uint8_t videoColumns() { return common::screenColumns(); }
uint8_t videoRows() { return common::screenRows(); }

uint8_t videoAttributeAtCursor() { return 0x07; }  // a terminal cannot tell it

void videoCursor(uint8_t& column, uint8_t& row) { common::screenCursor(column, row); }
void videoSetCursor(uint8_t column, uint8_t row) { common::screenSetCursor(column, row); }
void videoWriteCell(uint8_t character, uint8_t attribute) {
  common::screenWriteCell(character, attribute);
}
void videoScrollUp(uint8_t attribute) { common::screenScrollUp(attribute); }
void videoBell() { common::screenBell(); }
uint16_t videoCursorShape() { return common::screenCursorShape(); }
void videoSetCursorShape(uint16_t shape) { common::screenSetCursorShape(shape); }
// A job-control signal noted while the screen was busy is seen to here at the latest.
void videoFlush() {
  common::screenFlush();
  linux_host::doJobControlWork();
}

}  // namespace platform
