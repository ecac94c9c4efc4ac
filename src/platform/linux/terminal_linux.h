// The device of the Linux console and what the screen, the keyboard and the end of the run share
// about it: which device it is, its character set, the buffer of output to it, its modes, and
// putting it back as the run found it.
//
// With a controlling terminal the console is that terminal, opened as /dev/tty for output and
// keys; standard output and standard input are left alone, so redirecting them changes nothing on
// the screen. A terminal that cannot place its cursor (TERM unset, empty or "dumb") is given the
// plain text lines that are written without a terminal, its keys read as on any terminal.
// Without one (a pipeline, a scheduled job, a new session) output goes to standard error as
// plain text and keys come from standard input.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::linux_host {

enum class ConsoleKind : uint8_t {
  terminal,       // a terminal drawn on with escape sequences
  lineTerminal,   // a terminal that cannot place its cursor: plain text lines
  noTerminal,     // standard error and standard input
};

// Reads the character set of the locale, installs the break handlers and opens the controlling
// terminal, switching it to single-key input without echo (its output processing left as it was
// for plain lines). Says what the console works on.
ConsoleKind openConsole();

// The console's keys come from a terminal (and its output goes there).
bool consoleOnTerminal();

// The locale's character set is UTF-8: glyphs go out in UTF-8 and keys beyond ASCII come in so.
bool consoleUtf8();

// The key that ends the input at the start of a line on this terminal (its VEOF key, Ctrl-D
// unless set otherwise); 0 without a terminal.
uint8_t endOfInputKey();

// The cells a Unicode character takes on the terminal: 1 or 2, or 0 for a character that is not
// to be shown as itself (a control, format or combining character, or any when the width of
// characters cannot be known).
uint8_t unicodeWidth(uint32_t codePoint);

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
// A Unicode character in UTF-8, one that unicodeWidth gives a width.
void putUnicode(uint32_t codePoint);
// Sends everything buffered. Interruptions and short writes do not cut it short (the "^C" of a
// break and the sequences that put the terminal back arrive whole); output that the device
// refuses is lost and the run goes on.
void sendOutput();

// Puts the terminal back as the run found it; safe to call more than once and from a signal
// handler (putConsoleBack(true)).
void restoreConsole();

// Puts the terminal back as the run found it, once. At the normal end
// of the run (awaitLateAnswer) an answer to the cursor-position query that has not come yet is
// waited for a little and dropped, so that it cannot reach the shell as typed text; an end by a
// signal puts back at once.
void putConsoleBack(bool awaitLateAnswer);

}  // namespace platform::linux_host
