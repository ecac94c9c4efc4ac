// The end of the process and the places in the program that a report names.
#pragma once
#include <stdint.h>

namespace platform {

// Puts back what videoStart changed (break handling, terminal modes) and ends the process with
// the status. Never returns.
[[noreturn]] void exitProcess(uint8_t status);

// Writes the place in the program that the return address stands for, as two groups of four
// upper-case hexadecimal digits separated by a colon, zero-terminated, into text.
void codeAddress(const void* returnAddress, char (&text)[10]);

}  // namespace platform
