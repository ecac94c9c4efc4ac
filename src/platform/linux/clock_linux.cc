// The local time of day on Linux, through the C library: its clock and its local time (the TZ
// variable, or the zone of /etc/localtime), so that time-faking tools apply.
#include "platform/clock.h"

#include "platform/linux/system.h"

namespace platform {

void timeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  timespec now{};
  linux_host::sys::clockRealtime(now);
  tm local{};
  linux_host::sys::localtime(now.tv_sec, local);
  hour = static_cast<uint8_t>(local.tm_hour);
  minute = static_cast<uint8_t>(local.tm_min);
  second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second
  hundredths = static_cast<uint8_t>(now.tv_nsec / 10000000);
}

}  // namespace platform
