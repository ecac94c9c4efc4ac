// The one translation of host errors into DOS error codes on Linux. Never included above the seam.
#pragma once
#include <stdint.h>

namespace platform::linux_host {

// The DOS error code for a host errno (0 for 0). onTheWay tells that the failing name was a
// directory on the way to the name asked for, not the name itself (ENOENT is then 3, not 2).
uint16_t dosError(int error, bool onTheWay = false);

}  // namespace platform::linux_host
