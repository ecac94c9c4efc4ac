// The end of the process and the code addresses of reports, on DOS: the vectors the run replaced
// are put back and the process ends with its status through interrupt 21h.
#include "platform/dos/bios.h"
#include "platform/dos/host_dos.h"
#include "platform/process.h"

namespace platform {

void exitProcess(uint8_t status) {
  dos::restoreVectors();
  dos::Registers r;
  r.ax = static_cast<uint16_t>(0x4C00 | status);
  dos::interrupt<0x21>(r);
  __builtin_unreachable();
}

// Every end that the program chooses has status 0, as the DOS program's had.
uint8_t refusalStatus(Refusal) { return 0; }

// A .COM program is one segment that starts with its prefix: the segment counts as 0000 and the
// offset is the address itself.
uint32_t codeAddress(const void* returnAddress) { return dos::offsetOf(returnAddress); }

}  // namespace platform
