// Shared by the Linux implementation files of the host seam; never included above the seam.
#pragma once

namespace platform::posix {

// Called once by main before anything else: takes the argument list and the host environment,
// sets up the DOS view of the host's files (drives, current drive and directory), the
// environment block and the command tail. Ends the process with status 1 and a message on
// standard error when the working directory lies on no drive.
void start(int argc, char** argv);

// Puts the terminal back as the run found it; safe to call more than once and from a signal
// handler.
void restoreConsole();

}  // namespace platform::posix
