// The keyboard of the host seam on DOS: the keyboard BIOS, interrupt 16h.
#include "platform/breaks.h"
#include "platform/dos/bios.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

using dos::Registers;

// Function 01h: whether a key waits; ZF set when none does.
bool keyWaiting() {
  Registers r;
  r.ax = 0x0100;
  return !dos::interrupt<0x16>(r).zero;
}

// Function 00h: takes the next key from the buffer, AL the character code, AH the scan code.
uint16_t takeKey() {
  Registers r;
  r.ax = 0x0000;
  dos::interrupt<0x16>(r);
  return r.ax;
}

}  // namespace

void keyboardRead(uint8_t& character, uint8_t& scanCode) {
  character = 0;
  scanCode = 0;
  // Polling rather than waiting in the BIOS: a Ctrl-Break ends the wait whether or not the BIOS
  // puts its empty entry into the keyboard buffer.
  while (!breakRequested()) {
    if (keyWaiting()) {
      const uint16_t key = takeKey();
      character = static_cast<uint8_t>(key);
      scanCode = static_cast<uint8_t>(key >> 8);
      return;
    }
  }
}

void keyboardDiscard() {
  while (keyWaiting()) takeKey();
}

}  // namespace platform
