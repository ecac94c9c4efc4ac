// What the Linux keyboard offers the rest of the console besides the seam's functions.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <stdint.h>

#include "platform/common/key_decoder.h"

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

enum class KeyRead : uint8_t {
  key,     // a key of the PC keyboard
  text,    // a character of the terminal that the PC keyboard has no key for
  broken,  // the wait ended for Ctrl-Break
  ended,   // there are no more keys (the end of standard input without a terminal)
};

struct TypedKey {
  common::Key key;     // with KeyRead::key
  // A UTF-8 character beyond ASCII: its code point, with KeyRead::key when the PC character set
  // has it, with KeyRead::text otherwise; 0 for other keys.
  uint32_t codePoint;
  uint8_t byte;        // with KeyRead::text and no UTF-8: the byte, one of the terminal's 8-bit set
};

// Waits for the next key as the terminal sent it. Sequences that are no key are swallowed.
KeyRead readTypedKey(TypedKey& typed);

}  // namespace platform::linux_host
