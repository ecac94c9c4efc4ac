// The time of day is the C library's local time: with no TZ variable (the zone of
// /etc/localtime) and with one. The zone is read without the C library, and must give its
// offsets at every instant, the changes of daylight time included.
#include "platform/linux/clock_linux.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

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

// Runs each case with TZ set to the zone (unset for null), and TZ as it was afterwards.
class WithZone {
 public:
  WithZone() : saved_(getenv("TZ") != nullptr), before_(saved_ ? getenv("TZ") : "") {}
  ~WithZone() {
    if (saved_) {
      setenv("TZ", before_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void set(const char* zone) {
    if (zone == nullptr) {
      unsetenv("TZ");
    } else {
      setenv("TZ", zone, 1);
    }
    tzset();
  }

 private:
  bool saved_;
  std::string before_;
};

long libraryOffset(int64_t instant) {
  const time_t t = static_cast<time_t>(instant);
  tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace

TEST(ClockLinux, TimeOfDayIsTheLibrarysLocalTime) {
  WithZone restore;
  for (const char* zone : {static_cast<const char*>(nullptr), "", "Asia/Kathmandu",
                           "America/St_Johns", "<+0530>-5:30", "right/Europe/Berlin"}) {
    SCOPED_TRACE(zone != nullptr ? zone : "no TZ");
    WithZone::set(zone);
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
}

// Every zone of the table is read here, at instants from 1900 to 2200 and at each change the
// C library makes in them, one second either side of it.
TEST(ClockLinux, ZoneOffsetsAreTheLibrarys) {
  WithZone restore;
  const char* const zones[] = {
      nullptr, "", ":", "UTC", "Universal", "Europe/London", ":Europe/Paris", "Europe/Dublin",
      "America/New_York", "America/St_Johns", "America/Sao_Paulo", "America/Nuuk",
      "Asia/Kathmandu", "Australia/Lord_Howe", "Pacific/Apia", "Africa/Casablanca",
      "/usr/share/zoneinfo/Asia/Tokyo", "<+0530>-5:30", "UTC0", "EST5EDT,M3.2.0,M11.1.0",
      ":AEST-10AEDT,M10.1.0,M4.1.0/3", "XYZ3ABC,J60/1,300/-1:30", "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
      "IST-2IDT,M3.4.4/26,M10.5.0", "ABC+4:30:15DEF-1,0/0,J365/25", "QQQ-14RRR+12,M2.5.6/167,M12.1.1/-167", "<+25>-25:61",
  };
  for (const char* zone : zones) {
    SCOPED_TRACE(zone != nullptr ? zone : "no TZ");
    WithZone::set(zone);
    int64_t previous = -2208988800;  // 1900
    int32_t offset = 0;
    ASSERT_TRUE(platform::linux_host::zoneOffset(zone, nullptr, previous, offset));
    for (int64_t instant = previous; instant < 7258118400; instant += 31 * 86400 + 3671) {
      ASSERT_TRUE(platform::linux_host::zoneOffset(zone, nullptr, instant, offset));
      ASSERT_EQ(offset, libraryOffset(instant)) << instant;
      if (libraryOffset(previous) != libraryOffset(instant)) {
        // The change between them, to the second.
        int64_t before = previous;
        int64_t after = instant;
        while (after - before > 1) {
          const int64_t middle = before + (after - before) / 2;
          (libraryOffset(middle) == libraryOffset(before) ? before : after) = middle;
        }
        for (const int64_t at : {before, after}) {
          ASSERT_TRUE(platform::linux_host::zoneOffset(zone, nullptr, at, offset));
          ASSERT_EQ(offset, libraryOffset(at)) << at;
        }
      }
      previous = instant;
    }
  }
}

// A relative name is found in the zone directory given, as TZDIR gives it to the C library; a
// zone that is not read in full is left to the C library.
TEST(ClockLinux, ZoneDirectoryAndZonesLeftToTheLibrary) {
  WithZone restore;
  const int64_t instant = 1751371200;  // 2025-07-01 12:00 UTC: daylight time in New York
  int32_t offset = 0;
  ASSERT_TRUE(platform::linux_host::zoneOffset("New_York", "/usr/share/zoneinfo/America", instant,
                                               offset));
  EXPECT_EQ(offset, -4 * 3600);
  // Leap seconds, a directory, daylight time without the days of its changes, a rule with more
  // after it or a month past December, a name without its offset.
  for (const char* zone : {"right/UTC", "America", "ABC5DEF", "EST5EDT,M3.2.0",
                           "EST5EDT,M3.2.0,M11.1.0x", "EST5EDT,M13.1.0,M11.1.0", "NoSuchZone/AtAll"}) {
    EXPECT_FALSE(platform::linux_host::zoneOffset(zone, nullptr, instant, offset)) << zone;
  }
}

// A zone file cut anywhere is read to no offset of its own, or to the C library's: nothing past
// what was read is looked at.
TEST(ClockLinux, ACutZoneFileIsNeverMisread) {
  WithZone restore;
  std::string whole;
  {
    FILE* file = fopen("/usr/share/zoneinfo/America/St_Johns", "rb");
    ASSERT_NE(file, nullptr);
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, file)) > 0;) whole.append(buffer, got);
    fclose(file);
  }
  char directory[] = "/tmp/morbel-zone-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const int64_t instants[] = {-1000000000, 1751371200, 4102444800};  // 1938, 2025, 2100
  size_t read = 0;
  for (size_t length = 0; length < whole.size(); ++length) {
    // A name of its own for each: the C library reads a zone again only when TZ changes.
    const std::string path = std::string(directory) + "/Cut" + std::to_string(length);
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(whole.data(), 1, length, file);
    fclose(file);
    WithZone::set(path.c_str());
    for (const int64_t instant : instants) {
      int32_t offset = 0;
      if (!platform::linux_host::zoneOffset(path.c_str(), nullptr, instant, offset)) continue;
      ++read;
      EXPECT_EQ(offset, libraryOffset(instant)) << length << " " << instant;
    }
    unlink(path.c_str());
  }
  rmdir(directory);
  EXPECT_GT(read, 0u);  // the cuts at the end of the data and in the rule are whole files
}
