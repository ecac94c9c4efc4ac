// The end of the process and the code addresses of reports, on DOS: the vectors the run replaced
// are put back and the process ends with its status through interrupt 21h.
#include "platform/dos/bios.h"
#include "platform/dos/host_dos.h"
#include "platform/process.h"

namespace platform {

namespace {

char hexDigit(uint16_t value) { return "0123456789ABCDEF"[value & 0xF]; }

}  // namespace

void exitProcess(uint8_t status) {
  dos::restoreVectors();
  dos::Registers r;
  r.ax = static_cast<uint16_t>(0x4C00 | status);
  dos::interrupt<0x21>(r);
  __builtin_unreachable();
}

// A .COM program is one segment that starts with its prefix: the segment counts as 0000 and the
// offset is the address itself.
void codeAddress(const void* returnAddress, char (&text)[10]) {
  const uint16_t offset = dos::offsetOf(returnAddress);
  for (uint8_t i = 0; i < 4; ++i) text[i] = '0';
  text[4] = ':';
  for (uint8_t i = 0; i < 4; ++i)
    text[5 + i] = hexDigit(static_cast<uint16_t>(offset >> (12 - 4 * i)));
  text[9] = 0;
}

}  // namespace platform
