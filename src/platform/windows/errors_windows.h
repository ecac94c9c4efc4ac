// The one translation of Windows error codes into the DOS codes of the file services. Never
// included above the seam.
#pragma once
#include <stdint.h>

namespace platform::windows_host {

// The DOS code of a Windows error code (GetLastError's); 0 stays 0.
uint16_t dosError(unsigned long error);

// The DOS code of the error that the latest failed system call left.
uint16_t lastDosError();

}  // namespace platform::windows_host
