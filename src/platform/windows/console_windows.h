// The Windows console as the Windows files of the host seam share it: its input and output
// handles (CONIN$ and CONOUT$, whatever the standard handles were redirected to), the break
// event, and the screen's parts that the keyboard and the console device need. Never included
// above the seam.
#pragma once
#include <windows.h>

#include <stddef.h>
#include <stdint.h>

namespace platform::windows_host {

// The console's handles, INVALID_HANDLE_VALUE where the process has no console (then the screen
// is plain lines on standard error and the keys come from standard input).
HANDLE consoleInput();
HANDLE consoleOutput();

// Opens the console (once) and keeps its modes and cursor to put back at the end.
void openConsole();

// Starts the screen as plain lines on standard error without opening the console (once, in
// place of openConsole): the console's cells, cursor and modes stay as they are.
void openPlainScreen();

// Puts the console's modes and cursor back as the run found them, after making what the
// program wrote visible; safe to call more than once and from the control handler.
void restoreConsole();

// The break notification's event: set while a break is pending, so that a wait for keys or a
// lock can wait on it too.
HANDLE breakEvent();
void requestBreak();
// Installs the control handler for Ctrl-C and Ctrl-Break.
void installBreakHandler();

// Waits until the thread that ran the control handler has ended (before the process ends).
void awaitBreakHandler();

// Waits until a read of the handle (standard input without a console) would not wait, or a
// break comes: false at the break.
bool waitForInput(HANDLE handle);

// Takes what the keyboard read of standard input ahead of its keys (without a console, the
// lines typed for CON follow the key that answered a prompt): up to count bytes.
size_t takeTypedBytes(uint8_t* buffer, size_t count);

// True for a key of the console's key events that only changes others (Shift, Ctrl, Alt, the
// locks, the Windows keys): no key of its own for the keyboard or a line typed for CON.
inline bool isModifierKey(WORD key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
         key == VK_NUMLOCK || key == VK_SCROLL || key == VK_LWIN || key == VK_RWIN;
}

// Makes what the program wrote visible and the cursor in place, before a key wait.
void showBeforeKeyWait();

// The console device CON with a console: its text in rows of its own above the program's line
// (see screen_windows.cc). Text written shows there; a line typed for CON is echoed there and
// given in UTF-8 with CR LF at its end (in a buffer of 255 bytes at the least), or ending in 1Ah
// for Ctrl-Z, after which the text has ended; 0 bytes at a break or once the text has ended. A
// handle on CON is closed: a row begun is complete, and the text may be typed again.
void writeConsoleText(const uint8_t* bytes, size_t count);
size_t typeConsoleLine(uint8_t* line, size_t size);
void closeConsoleText();

// Without a console: text written to CON goes out as it is, in UTF-8, among the plain lines.
void writePlainText(const uint8_t* bytes, size_t count);

}  // namespace platform::windows_host
