// The Ctrl-Break notification on DOS: the handler of interrupts 1Bh and 23h (handlers.S) only
// sets a flag, so that neither the BIOS nor DOS acts on the key.
#include "platform/breaks.h"
#include "platform/dos/breaks_dos.h"
#include "platform/dos/host_dos.h"

namespace platform {

bool breakRequested() { return dosBreakFlag != 0; }
void clearBreakRequest() { dosBreakFlag = 0; }

namespace dos {

void startBreakNotification() {
  dosBreakFlag = 0;
  installHandler(0x1B, dosBreakHandler);
  installHandler(0x23, dosBreakHandler);
}

}  // namespace dos

}  // namespace platform
