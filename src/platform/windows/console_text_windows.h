// Text of the program's standard handles where they are left on the console: the console gives
// and takes UTF-16 (ReadConsoleW, WriteConsoleW), whatever its code page, so that UTF-8 goes out
// as the characters it encodes and what is typed comes in as UTF-8 (the console's code page is
// the system's OEM one, 437 or 850, which shows the bytes of a UTF-8 "É" as two other
// characters and gives a typed "é" as one byte that is no UTF-8). Shared by the Windows files of
// the host seam; never included above the seam.
#pragma once
#include <windows.h>

#include <stddef.h>
#include <stdint.h>

namespace platform::windows_host {

// The standard handles that may be a console.
enum class StandardText : uint8_t { input = 0, output = 1, error = 2 };

// The system handle of that standard handle when it is a console (its input buffer, or a screen
// buffer), else INVALID_HANDLE_VALUE; asked of the system once a run.
HANDLE consoleOf(StandardText stream);

// Writes the program's bytes (UTF-8 where they form it, every other byte as its glyph of the PC
// character set) to the console of that standard handle. A character whose bytes a write splits
// waits for the rest, which the next write brings.
void writeConsoleStandard(StandardText stream, const uint8_t* bytes, size_t count);

// Reads what is typed for standard input on its console, in UTF-8, up to count bytes: a line as
// the console's line editor gives it (or, with the console's keys one at a time, what has been
// typed). 0 only when the console gives nothing (a break).
size_t readConsoleStandard(uint8_t* buffer, size_t count);

}  // namespace platform::windows_host
