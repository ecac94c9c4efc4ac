// What the Linux keyboard offers the rest of the console besides the seam's functions.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <stdint.h>

#include "platform/common/terminal_device.h"

namespace platform::linux_host {

// Reads the terminal's input into the keyboard buffer until the answer to a cursor-position
// query is among it, or until 200 ms pass without input. The answer is taken out; keys typed
// meanwhile stay in the buffer for the key reads. Returns true with row and column (from 1, as
// the terminal gives them, not yet held to the screen) when the answer came. When it has not
// come, it is still awaited: whenever it arrives, a key read recognises it and drops it.
bool awaitCursorReport(unsigned& row, unsigned& column);

// At the end of the run: while the answer is still awaited, reads and drops the terminal's input
// until it comes or one second has passed since the query.
void awaitLateCursorReport();

// Waits for the next key as the terminal sent it. Sequences that are no key are swallowed.
common::KeyRead readTypedKey(common::TypedKey& typed);

}  // namespace platform::linux_host
