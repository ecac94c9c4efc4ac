// The start of the process on Linux. Never included above the seam.
#pragma once

namespace platform::linux_host {

// Called once by main before anything else: keeps the standard descriptors open, takes the
// argument list and the host environment, and sets up the DOS view of the host's files (drives,
// current drive and directory) and the environment block. Ends the process with status 1 and a
// message on standard error when the working directory lies on no drive.
void start(int argc, char** argv);

}  // namespace platform::linux_host
