// The local time of day on Linux. The clock is read through the C library, so that time-faking
// tools apply to it. Local time is the host's: where no TZ variable names the zone, the zone of
// /etc/localtime, which is read here (platform/common/time_zone.h) in three calls where the C
// library takes seven and its stream functions, which a run calls for nothing else. A TZ
// variable, and a file or a moment that the reader leaves to the C library, go to the C library.
#include "platform/clock.h"

#include <fcntl.h>

#include <memory>

#include "platform/common/time_zone.h"
#include "platform/linux/environment_linux.h"
#include "platform/linux/system.h"

namespace platform {

namespace {

// Room for the time zone file: the largest of the time zone database is under 8 KiB.
constexpr size_t zoneFileRoom = 16 * 1024;

// The offset of local time from UTC at a moment by /etc/localtime; false where the C library
// is to tell the local time. One read: of a file that came short, the reader takes only what
// the part read decides.
bool hostZoneOffset(int64_t moment, int32_t& offset) {
  if (linux_host::hostVariable("TZ") != nullptr) return false;
  int fd = -1;
  if (linux_host::sys::open("/etc/localtime", O_RDONLY, fd) != 0) return false;
  // For this one read the room comes from the heap, among the run's strings, rather than from
  // memory of its own that the run would touch only here.
  const std::unique_ptr<uint8_t[]> zoneFile =
      std::make_unique_for_overwrite<uint8_t[]>(zoneFileRoom);
  size_t size = 0;
  const int error = linux_host::sys::read(fd, zoneFile.get(), zoneFileRoom, size);
  linux_host::sys::close(fd);
  return error == 0 && size < zoneFileRoom &&
         common::zoneOffset(zoneFile.get(), size, moment, offset);
}

}  // namespace

void timeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  timespec now{};
  linux_host::sys::clockRealtime(now);
  int32_t offset = 0;
  if (hostZoneOffset(now.tv_sec, offset)) {
    constexpr int64_t day = 24 * 60 * 60;
    const int64_t ofDay = ((static_cast<int64_t>(now.tv_sec) + offset) % day + day) % day;
    hour = static_cast<uint8_t>(ofDay / 3600);
    minute = static_cast<uint8_t>(ofDay / 60 % 60);
    second = static_cast<uint8_t>(ofDay % 60);
  } else {
    tm local{};
    linux_host::sys::localtime(now.tv_sec, local);
    hour = static_cast<uint8_t>(local.tm_hour);
    minute = static_cast<uint8_t>(local.tm_min);
    second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second
  }
  hundredths = static_cast<uint8_t>(now.tv_nsec / 10000000);
}

}  // namespace platform
