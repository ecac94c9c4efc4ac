// The console device CON for the file services of a host that draws on a terminal (the Linux
// program, and the in-memory host on its terminal in memory): what a run writes to CON shows on
// the screen and what it reads from CON is typed at the keyboard, both in rows of their own
// above the program's line (see screen_model.h), so that neither is written over by the
// program's in-place figure nor writes over it.
//
// Text written shows as text of the terminal: on a UTF-8 device a well-formed UTF-8 character
// shows as itself where the terminal shows it in one or two cells, every other byte as its glyph
// of the PC character set (so no byte reaches the terminal as a control character); CR goes to
// the start of the row, LF ends the row (an empty row when none is begun), BS goes back one
// column without erasing, BEL sounds the bell, and a row that is full goes on in the next.
//
// A read takes one line typed at the keyboard, with echo, as the terminal's characters (the core
// reads CON as any device and edits no keys: this is the line editor of these hosts): a typed
// "é" in a UTF-8 terminal is read as its bytes C3h A9h, in a terminal of an 8-bit character set
// as its byte there. Control keys give their character code, as on the PC (Escape 1Bh, Tab 09h);
// cursor and function keys give nothing. Backspace takes back the last character, Enter (or
// Ctrl-J) ends the line, which is read with CR LF; Ctrl-Z ends the text (read as 1Ah) and so does
// the device's end-of-input key (a terminal's Ctrl-D) at the start of a line, as does the end
// of the keys. A line holds at most 255 bytes; keys beyond are not taken.
//
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::common {

// A run begins: no row of CON text begun, nothing typed.
void startConsoleRows();

// Shows the bytes; always takes all of them.
void writeConsoleDevice(const uint8_t* bytes, size_t count);

// Reads up to count bytes of the typed text, waiting for a line when none is left: transferred 0
// at the end of the text. Returns 0, or EINTR when Ctrl-Break ended the wait.
int readConsoleDevice(uint8_t* buffer, size_t count, size_t& transferred);

// While a line is typed for CON: the rows it takes just above the program's line; else 0.
uint8_t typingRows();

// A handle on CON is closed: a row begun is complete, and what is typed and not yet read is
// dropped.
void closeConsoleDevice();

}  // namespace platform::common
