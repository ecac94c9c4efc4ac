// The local time of day on DOS: interrupt 21h, function 2Ch.
#include "platform/clock.h"
#include "platform/dos/bios.h"

namespace platform {

void timeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  dos::Registers r;
  r.ax = 0x2C00;
  dos::interrupt<0x21>(r);
  hour = static_cast<uint8_t>(r.cx >> 8);
  minute = static_cast<uint8_t>(r.cx);
  second = static_cast<uint8_t>(r.dx >> 8);
  hundredths = static_cast<uint8_t>(r.dx);
}

}  // namespace platform
