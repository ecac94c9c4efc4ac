// Text of the program's standard output or standard error where that handle is left on the
// console: the console takes UTF-16 (WriteConsoleW), whatever its code page, so that UTF-8 shows
// as the characters it encodes (the console's code page is the system's OEM one, 437 or 850,
// which shows the bytes of a UTF-8 "É" as two other characters). Shared by the Windows files of
// the host seam; never included above the seam.
#pragma once
#include <windows.h>

#include <stddef.h>
#include <stdint.h>

namespace platform::windows_host {

// The standard handles that may be a console: standard output (1) and standard error (2).
enum class StandardText : uint8_t { output = 1, error = 2 };

// The system handle of that standard handle when it is a console's screen buffer, else
// INVALID_HANDLE_VALUE; asked of the system once a run.
HANDLE consoleOf(StandardText stream);

// Writes the program's bytes (UTF-8 where they form it, every other byte as its glyph of the PC
// character set) to the console of that standard handle. A character whose bytes a write splits
// waits for the rest, which the next write brings.
void writeConsoleStandard(StandardText stream, const uint8_t* bytes, size_t count);

}  // namespace platform::windows_host
