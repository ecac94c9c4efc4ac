// Local time from a time zone file. See time_zone.h.
//
// The file: a header ("TZif", a version byte, 15 bytes unused, six big-endian counts) and a data
// block with times of 32 bits; from version 2 on a second header and data block with times of
// 64 bits follow, which are the ones taken, and a footer: the rule for the times after the last
// change, in the form of the TZ variable between two line feeds.
#include "platform/common/time_zone.h"

namespace platform::common {

namespace {

constexpr size_t headerSize = 44;
constexpr size_t typeSize = 6;  // offset (32 bits), summer time flag, name index

uint32_t bigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

int64_t bigEndian64(const uint8_t* p) {
  return static_cast<int64_t>(static_cast<uint64_t>(bigEndian32(p)) << 32 | bigEndian32(p + 4));
}

struct Header {
  uint8_t version;  // 0, or the character '2', '3', ...
  uint64_t utLocalCount;
  uint64_t standardWallCount;
  uint64_t leapCount;
  uint64_t changeCount;
  uint64_t typeCount;
  uint64_t nameBytes;
};

bool readHeader(const uint8_t* bytes, size_t size, size_t at, Header& header) {
  if (size < headerSize || at > size - headerSize) return false;
  const uint8_t* p = bytes + at;
  if (p[0] != 'T' || p[1] != 'Z' || p[2] != 'i' || p[3] != 'f') return false;
  header.version = p[4];
  header.utLocalCount = bigEndian32(p + 20);
  header.standardWallCount = bigEndian32(p + 24);
  header.leapCount = bigEndian32(p + 28);
  header.changeCount = bigEndian32(p + 32);
  header.typeCount = bigEndian32(p + 36);
  header.nameBytes = bigEndian32(p + 40);
  return true;
}

// The bytes of the data block after a header, with times of timeWidth bytes.
uint64_t dataSize(const Header& header, uint64_t timeWidth) {
  return header.changeCount * (timeWidth + 1) + header.typeCount * typeSize + header.nameBytes +
         header.leapCount * (timeWidth + 4) + header.standardWallCount + header.utLocalCount;
}

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool isLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Up to limit digits at text[at]; false when there are none.
bool readNumber(const uint8_t* text, size_t length, size_t& at, size_t limit, int32_t& value) {
  value = 0;
  const size_t start = at;
  while (at < length && at - start < limit && isDigit(text[at])) {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  return at > start;
}

// The offset of a rule of standard time alone: a name ("CET", or "<+0530>" in angle brackets)
// and its offset west of Greenwich, [+-]hh[:mm[:ss]]. False for any other rule, one with
// summer time among them.
bool standardTimeOffset(const uint8_t* text, size_t length, int32_t& offset) {
  size_t at = 0;
  if (length > 0 && text[0] == '<') {
    while (at < length && text[at] != '>') ++at;
    if (at == length || at < 4) return false;
    ++at;
  } else {
    while (at < length && isLetter(text[at])) ++at;
    if (at < 3) return false;
  }
  int32_t sign = 1;
  if (at < length && (text[at] == '+' || text[at] == '-')) sign = text[at++] == '-' ? -1 : 1;
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  if (!readNumber(text, length, at, 3, hours) || hours > 167) return false;
  if (at < length && text[at] == ':') {
    ++at;
    if (!readNumber(text, length, at, 2, minutes) || minutes > 59) return false;
    if (at < length && text[at] == ':') {
      ++at;
      if (!readNumber(text, length, at, 2, seconds) || seconds > 59) return false;
    }
  }
  if (at != length) return false;  // a summer time follows
  offset = -sign * (hours * 3600 + minutes * 60 + seconds);
  return true;
}

}  // namespace

bool zoneOffset(const uint8_t* bytes, size_t size, int64_t moment, int32_t& offset) {
  Header header;
  if (!readHeader(bytes, size, 0, header)) return false;
  uint64_t at = headerSize;
  uint64_t timeWidth = 4;
  if (header.version >= '2') {
    at += dataSize(header, 4);
    if (at > size || !readHeader(bytes, size, static_cast<size_t>(at), header)) return false;
    at += headerSize;
    timeWidth = 8;
  }
  const uint64_t data = dataSize(header, timeWidth);
  if (at > size || data > size - at) return false;
  if (header.leapCount != 0 || header.typeCount == 0) return false;
  const uint8_t* times = bytes + at;
  const uint8_t* indices = times + header.changeCount * timeWidth;
  const uint8_t* types = indices + header.changeCount;
  const size_t changes = static_cast<size_t>(header.changeCount);
  auto changeTime = [&](size_t i) -> int64_t {
    return timeWidth == 8 ? bigEndian64(times + 8 * i)
                          : static_cast<int32_t>(bigEndian32(times + 4 * i));
  };
  auto typeOffset = [&](uint64_t type) -> bool {
    if (type >= header.typeCount) return false;
    offset = static_cast<int32_t>(bigEndian32(types + typeSize * type));
    return true;
  };
  // The rule for the times after the last change, from version 2 on.
  auto laterRule = [&]() -> bool {
    if (timeWidth != 8) return false;
    const uint64_t footer = at + data;
    if (footer >= size || bytes[footer] != '\n') return false;
    uint64_t end = footer + 1;
    while (end < size && bytes[end] != '\n') ++end;
    if (end == size) return false;
    return standardTimeOffset(bytes + footer + 1, static_cast<size_t>(end - footer - 1), offset);
  };

  if (changes == 0) return header.typeCount == 1 && timeWidth == 4 ? typeOffset(0) : laterRule();
  if (moment < changeTime(0)) return false;
  if (moment >= changeTime(changes - 1)) return laterRule();
  // The last change at or before the moment.
  size_t low = 0;
  size_t high = changes - 1;
  while (high - low > 1) {
    const size_t middle = low + (high - low) / 2;
    if (changeTime(middle) <= moment) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return typeOffset(indices[low]);
}

}  // namespace platform::common
