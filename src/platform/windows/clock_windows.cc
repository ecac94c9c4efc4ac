// The local time of day on Windows: the system's own local time, its milliseconds cut to
// hundredths.
#include <windows.h>

#include "platform/clock.h"

namespace platform {

void timeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  hour = static_cast<uint8_t>(now.wHour);
  minute = static_cast<uint8_t>(now.wMinute);
  second = static_cast<uint8_t>(now.wSecond);
  hundredths = static_cast<uint8_t>(now.wMilliseconds / 10);
}

}  // namespace platform
