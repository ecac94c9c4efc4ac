// Shared by the DOS implementation files of the console; never included above the seam.
#pragma once

namespace platform::dos {

// Clears the Ctrl-Break notification and points interrupts 1Bh (the BIOS's Ctrl-Break) and 23h
// (DOS's Ctrl-C) at the handler that sets it; restoreVectors puts the old handlers back.
void startBreakNotification();

}  // namespace platform::dos
