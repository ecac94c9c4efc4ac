// The device of the Linux console and what the screen, the keyboard and the end of the run share
// about it: which device it is, its character set, the buffer of output to it, its modes, and
// putting it back as the run found it.
//
// With a controlling terminal the console is that terminal, opened as /dev/tty for output and
// keys; standard output and standard input are left alone, so redirecting them changes nothing on
// the screen. Without one (a pipeline, a scheduled job, a new session) output goes to standard
// error as plain text and keys come from standard input.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::posix {

// Reads the character set of the locale, installs the break handlers and opens the controlling
// terminal, switching it to single-key input without echo. Returns true for a terminal, false
// when the console works on standard error and standard input.
bool openConsole();

// The locale's character set is UTF-8: glyphs go out in UTF-8 and keys beyond ASCII come in so.
bool consoleUtf8();

// The size of the terminal's window; false when it does not tell.
bool terminalSize(unsigned& columns, unsigned& rows);

// The descriptor the keys come from.
int keyDescriptor();

// Throws away the keys typed but not yet read by the program from the terminal.
void discardTerminalInput();

// The output buffer: bytes for the screen, sent when full and by sendOutput.
void put(char c);
void put(const char* text);
void putNumber(unsigned value);
// The glyph of a byte of the PC character set, never a control character: in UTF-8 with a UTF-8
// locale, else printable ASCII as itself and every other byte as '?'.
void putGlyph(uint8_t character);
// Sends everything buffered. Interruptions and short writes do not cut it short (the "^C" of a
// break and the sequences that put the terminal back arrive whole); output that the device
// refuses is lost and the run goes on.
void sendOutput();

}  // namespace platform::posix
