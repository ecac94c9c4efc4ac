// The local time of day on Linux: the C library's clock, and the local time by the TZ variable
// or the zone of /etc/localtime, so that time-faking tools apply. The zone is read here, as the
// C library reads it, into static storage: the C library's own reading (tzset) takes its heap,
// and with it the set-up of the heap, for a figure a run asks once. A zone that this does not
// read in full is left to the C library.
#include "platform/linux/clock_linux.h"

#include <fcntl.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "platform/clock.h"
#include "platform/linux/system.h"

namespace platform {

namespace linux_host {

namespace {

constexpr int64_t secondsPerDay = 24 * 60 * 60;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ---- POSIX rules ("EST5EDT,M3.2.0,M11.1.0") ---------------------------------------------------

// One change of a rule: the day (Jn: day n of 365, February 29 never counted; n: day n from 0,
// leap days counted; Mm.w.d: day d of week w of month m, week 5 the last) and the local time of
// day, in seconds.
struct Change {
  enum class Day : uint8_t { julianFromOne, fromZero, ofMonth } day;
  unsigned number;  // Jn and n: the day
  unsigned month, week, weekday;
  int32_t time;
};

struct Rule {
  int32_t standard;  // seconds east of UTC
  int32_t daylight;
  bool hasDaylight;
  Change start;  // of daylight time, in standard time
  Change end;    // in daylight time
};

// The text of a rule, read from the front.
struct Text {
  const char* at;
  const char* end;
  char next() const { return at < end ? *at : '\0'; }
  bool over() const { return at == end; }
};

// Digits, as many as there are; false for none or a value past most.
bool readNumber(Text& text, unsigned long most, unsigned long& value) {
  if (!isDigit(text.next())) return false;
  value = 0;
  while (isDigit(text.next())) {
    value = value * 10 + static_cast<unsigned long>(*text.at++ - '0');
    if (value > most) return false;
  }
  return true;
}

// hh[:mm[:ss]], each a 16-bit count.
bool readClock(Text& text, unsigned long& hours, unsigned long& minutes, unsigned long& seconds) {
  minutes = seconds = 0;
  if (!readNumber(text, 0xFFFF, hours)) return false;
  if (text.next() != ':') return true;
  ++text.at;
  if (!readNumber(text, 0xFFFF, minutes)) return false;
  if (text.next() != ':') return true;
  ++text.at;
  return readNumber(text, 0xFFFF, seconds);
}

// Three letters or more, or three or more of letters, digits, + and - between < and >.
bool readName(Text& text) {
  const char* start = text.at;
  while (isLetter(text.next())) ++text.at;
  if (text.at - start >= 3) return true;
  text.at = start;
  if (text.next() != '<') return false;
  ++text.at;
  const char* inside = text.at;
  while (isLetter(text.next()) || isDigit(text.next()) || text.next() == '+' || text.next() == '-')
    ++text.at;
  if (text.at - inside < 3 || text.next() != '>') return false;
  ++text.at;
  return true;
}

// [+-]hh[:mm[:ss]] west of UTC, as seconds east; hours past 24 count as 24, minutes and seconds
// past 59 as 59.
bool readOffset(Text& text, int32_t& offset) {
  const char sign = text.next();
  if (sign == '+' || sign == '-') ++text.at;
  unsigned long hours = 0;
  unsigned long minutes = 0;
  unsigned long seconds = 0;
  if (!readClock(text, hours, minutes, seconds)) return false;
  const auto capped = [](unsigned long value, unsigned long most) { return value < most ? value : most; };
  const int32_t west = static_cast<int32_t>(capped(hours, 24) * 3600 + capped(minutes, 59) * 60 +
                                            capped(seconds, 59));
  offset = sign == '-' ? west : -west;
  return true;
}

bool readChange(Text& text, Change& change) {
  if (text.next() == ',') ++text.at;
  unsigned long value = 0;
  if (text.next() == 'J') {
    ++text.at;
    change.day = Change::Day::julianFromOne;
    if (!readNumber(text, 365, value) || value == 0) return false;
    change.number = static_cast<unsigned>(value);
  } else if (isDigit(text.next())) {
    change.day = Change::Day::fromZero;
    if (!readNumber(text, 365, value)) return false;
    change.number = static_cast<unsigned>(value);
  } else if (text.next() == 'M') {
    ++text.at;
    change.day = Change::Day::ofMonth;
    unsigned long month = 0;
    unsigned long week = 0;
    unsigned long weekday = 0;
    if (!readNumber(text, 0xFFFF, month) || text.next() != '.') return false;
    ++text.at;
    if (!readNumber(text, 0xFFFF, week) || text.next() != '.') return false;
    ++text.at;
    if (!readNumber(text, 0xFFFF, weekday)) return false;
    if (month < 1 || month > 12 || week < 1 || week > 5 || weekday > 6) return false;
    change.month = static_cast<unsigned>(month);
    change.week = static_cast<unsigned>(week);
    change.weekday = static_cast<unsigned>(weekday);
  } else {
    return false;  // no day: the C library takes its default rules
  }
  change.time = 2 * 3600;
  if (text.next() != '/') return text.over() || text.next() == ',';
  ++text.at;
  const bool negative = text.next() == '-';
  if (negative) ++text.at;
  unsigned long hours = 0;
  unsigned long minutes = 0;
  unsigned long seconds = 0;
  if (!readClock(text, hours, minutes, seconds)) return false;
  const int32_t time = static_cast<int32_t>(hours * 3600 + minutes * 60 + seconds);
  change.time = negative ? -time : time;
  return true;
}

// The whole text is one rule: a standard time, and a daylight time with both its changes.
bool readRule(const char* begin, const char* end, Rule& rule) {
  Text text{begin, end};
  if (!readName(text) || !readOffset(text, rule.standard)) return false;
  rule.hasDaylight = !text.over();
  rule.daylight = rule.standard;
  if (!rule.hasDaylight) return true;
  if (!readName(text)) return false;
  if (text.next() != ',') {
    if (!readOffset(text, rule.daylight)) return false;
  } else {
    rule.daylight = rule.standard + 3600;
  }
  return readChange(text, rule.start) && text.next() == ',' && readChange(text, rule.end) &&
         text.over();
}

bool isLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The days before each month, and in the year.
constexpr int daysBefore[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                   {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// The instant of a change in the year, the change's time being local at offset. Years up to
// 1970 count from 1970, as the C library counts them.
int64_t changeInstant(const Change& change, int64_t year, int32_t offset) {
  int64_t day = 0;
  if (year > 1970) {
    day = (year - 1970) * 365 + ((year - 1) / 4 - 1970 / 4) - ((year - 1) / 100 - 1970 / 100) +
          ((year - 1) / 400 - 1970 / 400);
  }
  const bool leap = isLeapYear(year);
  switch (change.day) {
    case Change::Day::julianFromOne:
      day += change.number - 1;
      if (change.number >= 60 && leap) ++day;
      break;
    case Change::Day::fromZero: day += change.number; break;
    case Change::Day::ofMonth: {
      const int* before = daysBefore[leap ? 1 : 0];
      day += before[change.month - 1];
      // The weekday of the month's first day (Zeller's congruence; 0 for Sunday).
      const int64_t m1 = (change.month + 9) % 12 + 1;
      const int64_t y0 = change.month <= 2 ? year - 1 : year;
      const int64_t y1 = y0 / 100;
      const int64_t y2 = y0 % 100;
      int64_t first = ((26 * m1 - 2) / 10 + 1 + y2 + y2 / 4 + y1 / 4 - 2 * y1) % 7;
      if (first < 0) first += 7;
      int64_t date = static_cast<int64_t>(change.weekday) - first;
      if (date < 0) date += 7;
      const int length = before[change.month] - before[change.month - 1];
      for (unsigned week = 1; week < change.week && date + 7 < length; ++week) date += 7;
      day += date;
      break;
    }
  }
  return day * secondsPerDay - offset + change.time;
}

// The year of an instant, in UTC (days to a civil date).
int64_t yearOf(int64_t instant) {
  int64_t days = instant / secondsPerDay - (instant % secondsPerDay < 0 ? 1 : 0);
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t ofEra = days - era * 146097;
  const int64_t yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
  const int64_t dayOfYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // from March
  return yearOfEra + era * 400 + (monthIndex >= 10 ? 1 : 0);
}

int32_t offsetByRule(const Rule& rule, int64_t instant) {
  if (!rule.hasDaylight) return rule.standard;
  const int64_t year = yearOf(instant);
  const int64_t start = changeInstant(rule.start, year, rule.standard);
  const int64_t end = changeInstant(rule.end, year, rule.daylight);
  // South of the equator daylight time spans the turn of the year.
  const bool daylight =
      start > end ? instant < end || instant >= start : instant >= start && instant < end;
  return daylight ? rule.daylight : rule.standard;
}

// ---- Zone files ---------------------------------------------------------------------------------

// The largest zone file is a few KiB; a larger one is left to the C library.
constexpr size_t zoneFileRoom = 64 * 1024;
unsigned char zoneFile[zoneFileRoom];

enum class Read : uint8_t { read, missing, unread };

Read readZoneFile(const char* path, size_t& length) {
  int fd = -1;
  if (sys::open(path, O_RDONLY, fd) != 0) return Read::missing;
  length = 0;
  bool complete = false;
  while (length < sizeof zoneFile) {
    size_t got = 0;
    if (sys::read(fd, zoneFile + length, sizeof zoneFile - length, got) != 0) break;
    if (got == 0) {
      complete = true;
      break;
    }
    length += got;
  }
  sys::close(fd);
  return complete ? Read::read : Read::unread;
}

uint32_t bigEndian32(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
         static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

int64_t bigEndian64(const unsigned char* bytes) {
  return static_cast<int64_t>(static_cast<uint64_t>(bigEndian32(bytes)) << 32 | bigEndian32(bytes + 4));
}

struct Counts {
  uint32_t utIndicators, standardIndicators, leaps, transitions, types, characters;
};

// The header at the place; false when there is none.
bool readHeader(size_t at, size_t length, Counts& counts, char& version) {
  if (at + 44 > length || memcmp(zoneFile + at, "TZif", 4) != 0) return false;
  version = static_cast<char>(zoneFile[at + 4]);
  const unsigned char* c = zoneFile + at + 20;
  counts = {bigEndian32(c), bigEndian32(c + 4), bigEndian32(c + 8), bigEndian32(c + 12),
            bigEndian32(c + 16), bigEndian32(c + 20)};
  // Each count within the file: the sums below cannot overflow.
  return counts.utIndicators <= length && counts.standardIndicators <= length &&
         counts.leaps <= length && counts.transitions <= length && counts.types <= length &&
         counts.characters <= length;
}

size_t dataSize(const Counts& counts, size_t timeSize) {
  return counts.transitions * (timeSize + 1) + counts.types * 6 + counts.characters +
         counts.leaps * (timeSize + 4) + counts.standardIndicators + counts.utIndicators;
}

// The offset at the instant by the zone file read (version 2 or later, without leap seconds);
// false when it is not such a file.
bool offsetByFile(size_t length, int64_t instant, int32_t& offset) {
  Counts counts{};
  char version = 0;
  if (!readHeader(0, length, counts, version) || version < '2') return false;
  const size_t second = 44 + dataSize(counts, 4);
  if (!readHeader(second, length, counts, version)) return false;
  const size_t data = second + 44;
  const size_t footer = data + dataSize(counts, 8);
  // The file ends with a line of the rule after its last change, empty if there is none: a
  // file without it is refused by the C library.
  if (footer > length || length - footer < 2 || counts.leaps != 0 || counts.types == 0)
    return false;
  const unsigned char* times = zoneFile + data;
  const unsigned char* indices = times + counts.transitions * 8;
  const unsigned char* types = indices + counts.transitions;
  for (uint32_t i = 0; i < counts.transitions; ++i) {
    if (indices[i] >= counts.types) return false;
  }
  for (uint32_t i = 0; i < counts.types; ++i) {
    if (types[i * 6 + 4] > 1 || types[i * 6 + 5] >= counts.characters) return false;
  }
  const auto utOffset = [&](uint32_t type) {
    return static_cast<int32_t>(bigEndian32(types + type * 6));
  };
  const auto isDaylight = [&](uint32_t type) { return types[type * 6 + 4] != 0; };

  if (counts.transitions == 0 || instant < bigEndian64(times)) {
    // Before the first change: the first standard time type, else the first.
    uint32_t type = 0;
    while (type < counts.types && isDaylight(type)) ++type;
    offset = utOffset(type == counts.types ? 0 : type);
    return true;
  }
  const uint32_t last = counts.transitions - 1;
  if (instant >= bigEndian64(times + last * 8)) {
    // From the last change on: the rule that the file ends with, if any.
    if (zoneFile[footer] != '\n' || zoneFile[length - 1] != '\n') return false;
    const char* begin = reinterpret_cast<const char*>(zoneFile + footer + 1);
    const char* end = reinterpret_cast<const char*>(zoneFile + length - 1);
    if (begin == end) {  // no rule: the time of the last change goes on
      offset = utOffset(indices[last]);
      return true;
    }
    Rule rule{};
    if (!readRule(begin, end, rule)) return false;
    offset = offsetByRule(rule, instant);
    return true;
  }
  // The last change at or before the instant.
  uint32_t low = 0;
  uint32_t high = last;
  while (high - low > 1) {
    const uint32_t middle = low + (high - low) / 2;
    if (bigEndian64(times + middle * 8) <= instant) {
      low = middle;
    } else {
      high = middle;
    }
  }
  offset = utOffset(indices[low]);
  return true;
}

}  // namespace

bool zoneOffset(const char* tz, const char* zoneDirectory, int64_t instant, int32_t& offset) {
  // TZ="" is UTC, by the zone file of that name if there is one; TZ=":" is UTC.
  const bool universal = tz != nullptr && *tz == '\0';
  const char* name = universal ? "Universal" : tz;
  if (name != nullptr && *name == ':') ++name;
  if (name != nullptr && *name == '\0') {
    offset = 0;
    return true;
  }
  char path[4096];
  const char* file = name == nullptr ? "/etc/localtime" : name;
  if (*file != '/') {
    const char* directory =
        zoneDirectory != nullptr && *zoneDirectory != '\0' ? zoneDirectory : "/usr/share/zoneinfo";
    const size_t directoryLength = strlen(directory);
    const size_t fileLength = strlen(file);
    if (directoryLength + 1 + fileLength >= sizeof path) return false;
    memcpy(path, directory, directoryLength);
    path[directoryLength] = '/';
    memcpy(path + directoryLength + 1, file, fileLength + 1);
    file = path;
  }
  size_t length = 0;
  switch (readZoneFile(file, length)) {
    case Read::read: return offsetByFile(length, instant, offset);
    case Read::unread: return false;
    case Read::missing: break;
  }
  if (name == nullptr || universal) {
    offset = 0;  // no /etc/localtime, or no zone file for TZ="": UTC
    return true;
  }
  Rule rule{};
  if (!readRule(name, name + strlen(name), rule)) return false;
  offset = offsetByRule(rule, instant);
  return true;
}

}  // namespace linux_host

void timeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  timespec now{};
  linux_host::sys::clockRealtime(now);
  hundredths = static_cast<uint8_t>(now.tv_nsec / 10000000);
  int32_t offset = 0;
  if (linux_host::zoneOffset(::getenv("TZ"), ::getenv("TZDIR"), now.tv_sec, offset)) {
    int64_t ofDay = (static_cast<int64_t>(now.tv_sec) + offset) % linux_host::secondsPerDay;
    if (ofDay < 0) ofDay += linux_host::secondsPerDay;
    hour = static_cast<uint8_t>(ofDay / 3600);
    minute = static_cast<uint8_t>(ofDay / 60 % 60);
    second = static_cast<uint8_t>(ofDay % 60);
    return;
  }
  tm local{};
  linux_host::sys::localtime(now.tv_sec, local);
  hour = static_cast<uint8_t>(local.tm_hour);
  minute = static_cast<uint8_t>(local.tm_min);
  second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second
}

}  // namespace platform
