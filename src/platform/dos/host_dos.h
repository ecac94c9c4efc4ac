// The interrupt side of the DOS host, shared by its implementation files; never included above
// the seam. The vectors are kept in host_dos.cc, the handlers and their flags live in handlers.S.
#pragma once
#include <stdint.h>

namespace platform::dos {

// Points the interrupt vector at handler (an offset in the program's segment) and keeps the
// vector it replaces, to be put back by restoreVectors. Installing a vector twice keeps the
// first one found.
void installHandler(uint8_t vector, void (*handler)());

// Puts back every vector installHandler replaced.
void restoreVectors();

}  // namespace platform::dos

// The interrupt handlers and the flags they set, in handlers.S. The handlers run at any moment
// with any DS, so they reach their flags through CS.
extern "C" {
// Interrupts 1Bh (the BIOS's Ctrl-Break) and 23h (DOS's Ctrl-C): sets dosBreakFlag, nothing else.
void dosBreakHandler();
// Interrupt 24h: records the device error number (DI's low byte) and fails the call (AL = 3).
void dosCriticalErrorHandler();

extern volatile uint8_t dosBreakFlag;
extern volatile uint8_t dosCriticalErrorSeen;
extern volatile uint8_t dosCriticalErrorNumber;
}
