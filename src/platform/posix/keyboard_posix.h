// What the Linux keyboard offers the terminal screen besides the seam's functions.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once

namespace platform::posix {

// Reads the terminal's input into the keyboard buffer until the answer to a cursor-position
// query is among it, or until 200 ms pass without input. The answer is taken out; keys typed
// meanwhile stay in the buffer for the key reads. Returns true with row and column (from 1, as
// the terminal gives them, not yet held to the screen) when the answer came.
bool awaitCursorReport(unsigned& row, unsigned& column);

}  // namespace platform::posix
