// Shared by the Linux implementation files of the host seam; never included above the seam.
#pragma once

namespace platform::posix {

// Puts the terminal back as the run found it; safe to call more than once and from a signal
// handler.
void restoreConsole();

}  // namespace platform::posix
