// The local time of day.
#pragma once
#include <stdint.h>

namespace platform {

// Hour 0-23, minute 0-59, second 0-59, hundredths 0-99 of the local time of day.
void timeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths);

}  // namespace platform
