// The time of day is the C library's local time: with no TZ variable (the zone of
// /etc/localtime) and with one.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>

#include "platform/clock.h"

namespace {

// The C library's local time of day, in minutes, now.
int libraryMinutes() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 60 + local.tm_min;
}

}  // namespace

TEST(ClockLinux, TimeOfDayIsTheLibrarysLocalTime) {
  const char* saved = getenv("TZ");
  const std::string before = saved != nullptr ? saved : "";
  for (const char* zone : {static_cast<const char*>(nullptr), "", "Asia/Kathmandu",
                           "America/St_Johns", "<+0530>-5:30"}) {
    SCOPED_TRACE(zone != nullptr ? zone : "no TZ");
    if (zone == nullptr) {
      unsetenv("TZ");
    } else {
      setenv("TZ", zone, 1);
    }
    tzset();
    // The minute may turn between the looks: the host's time is one of the two around it.
    const int first = libraryMinutes();
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t hundredths = 0;
    platform::timeOfDay(hour, minute, second, hundredths);
    const int last = libraryMinutes();
    const int minutes = hour * 60 + minute;
    EXPECT_TRUE(minutes == first || minutes == last) << minutes << " " << first << " " << last;
    EXPECT_LE(second, 59);
    EXPECT_LE(hundredths, 99);
  }
  if (saved != nullptr) {
    setenv("TZ", before.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
