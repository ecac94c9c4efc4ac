// The keyboard of the host, as a PC keyboard BIOS offers it: a character code and a scan code
// for every key.
#pragma once
#include <stdint.h>

namespace platform {

// Waits for a key: a character code and a scan code. A character code of 0 with a scan code is
// an extended key. Both 0 when the wait ended for Ctrl-Break.
void keyboardRead(uint8_t& character, uint8_t& scanCode);

// Throws away every key waiting in the keyboard buffer.
void keyboardDiscard();

}  // namespace platform
