// The end of the process and the places in the program that a report names.
#pragma once
#include <stdint.h>

namespace platform {

// Puts back what videoStart changed (break handling, terminal modes) and ends the process with
// the status. Never returns.
[[noreturn]] void exitProcess(uint8_t status);

// The place in the program that the return address stands for, as the host's tools name it: a
// failure report shows its high and low 16 bits as XXXX:XXXX.
uint32_t codeAddress(const void* returnAddress);

}  // namespace platform
