// The start of the process on DOS. Never included above the seam.
#pragma once

namespace platform::dos {

// Called once by the start-up code before anything else: takes the command tail and the
// environment block from the program segment prefix and installs the critical-error handler, so
// that no device error ever asks the user to abort, retry or ignore.
void start();

}  // namespace platform::dos
