// The local time of the Linux host, beyond the seam: the offset of the local time from UTC by
// the time zone, found as the C library finds it, without its heap. Never included above the
// seam.
#pragma once
#include <stdint.h>

namespace platform::linux_host {

// The seconds east of UTC of the local time at the instant (seconds since 1970, UTC), under the
// zone that a TZ value names (null when TZ is unset: the zone of /etc/localtime), the zone files
// of a relative name under zoneDirectory (null or empty: /usr/share/zoneinfo). As the C
// library has it: a name is a zone file when there is one, else a POSIX rule ("EST5EDT,M3.2.0,
// M11.1.0", "<+0530>-5:30"); the empty name and an unset TZ without /etc/localtime are UTC.
// False, offset unset, for a zone this leaves to the C library: a file with leap seconds, a
// rule without the days of its changes, anything not read in full.
bool zoneOffset(const char* tz, const char* zoneDirectory, int64_t instant, int32_t& offset);

}  // namespace platform::linux_host
