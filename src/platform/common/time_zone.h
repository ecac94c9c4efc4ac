// Local time from a time zone file in the binary format of the time zone database (TZif, as
// /etc/localtime holds it): the offset from UTC that the file gives for a moment.
// Pure rules on the file's bytes: no host calls, no heap; the host reads the file.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::common {

// The offset of local time from UTC in seconds (east of Greenwich positive) at a moment
// (seconds since 1970-01-01 UTC), as the time zone file in bytes gives it. False when the
// reader does not take the file or the moment, which the C library then decides: a file that
// is not well formed, one with leap seconds, one with several time types and no changes
// between them, a moment before the file's first change, and a moment from its last change on
// that the file's rule for later times decides with summer time in it.
bool zoneOffset(const uint8_t* bytes, size_t size, int64_t moment, int32_t& offset);

}  // namespace platform::common
