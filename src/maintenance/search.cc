#include "maintenance/search.h"

#include "maintenance/record_scan.h"
#include "platform/letter_case.h"
#include "platform/text_convention.h"
#include "support/console.h"
#include "support/io_failure.h"
#include "support/text.h"
#include "support/textfile.h"
#include "support/utf8.h"
#include "tagline/tagfile.h"

namespace morbel {

namespace {

uint8_t asciiSmall(uint8_t c) { return static_cast<uint8_t>(c - 'A') < 26 ? static_cast<uint8_t>(c + 32) : c; }

// How common a byte is in text, from 0 up: bytes that are neither letters, digits nor the space
// count as rarest, then the digits from 9 up to 0, then the small letters and the space as
// English has them. The search looks first at the needle's rarest bytes, so that few places of
// a record are looked at further.
int commonness(uint8_t c) {
  constexpr char byFrequency[] = " etaoinsrhldcumfpgwybvkxjqz";
  constexpr int digits = 10;
  for (int i = 0; byFrequency[i] != 0; ++i) {
    if (static_cast<uint8_t>(byFrequency[i]) == c) return digits + 27 - i;
  }
  return static_cast<uint8_t>(c - '0') < digits ? digits - (c - '0') : 0;
}

// The place of the needle's rarest byte other than at the place skipped (none when it is
// length or more), the first of those alike.
size_t rarestPlace(const uint8_t* needle, size_t length, size_t skipped = SIZE_MAX) {
  size_t rarest = skipped == 0 ? 1 : 0;
  for (size_t i = rarest + 1; i < length; ++i) {
    if (i != skipped && commonness(needle[i]) < commonness(needle[rarest])) rarest = i;
  }
  return rarest;
}

// The needle in text already in small letters, found by its rarest byte (at offset rarest).
bool holdsAt(const uint8_t* text, size_t length, const uint8_t* needle, size_t needleLength,
             size_t rarest) {
  if (needleLength > length) return false;
  const uint8_t* from = text + rarest;
  const uint8_t* const last = text + (length - needleLength) + rarest;  // the last place it can be
  while (from <= last) {
    const auto* found = static_cast<const uint8_t*>(
        __builtin_memchr(from, needle[rarest], static_cast<size_t>(last - from) + 1));
    if (found == nullptr) return false;
    if (__builtin_memcmp(found - rarest, needle, needleLength) == 0) return true;
    from = found + 1;
  }
  return false;
}

}  // namespace

size_t smallLetters(const uint8_t* text, size_t length, bool utf8, uint8_t* folded, size_t room) {
  size_t written = 0;
  auto put = [&](uint8_t c) {
    if (written < room) folded[written++] = c;
  };
  size_t i = 0;
  while (i < length) {
    const uint8_t c = text[i];
    const Utf8Character character = c >= 0x80 && utf8 ? utf8At(text + i, length - i) : Utf8Character{};
    if (c < 0x80 || !utf8 || character.kind != Utf8::character) {
      put(asciiSmall(c));
      ++i;
      continue;
    }
    uint8_t bytes[4];
    const size_t count = utf8Encode(platform::smallLetter(character.codePoint), bytes);
    for (size_t k = 0; k < count; ++k) put(bytes[k]);
    i += character.length;
  }
  return written;
}

bool recordHolds(const uint8_t* record, size_t length, const uint8_t* needle, size_t needleLength,
                 bool utf8) {
  if (needleLength == 0) return true;
  uint8_t folded[4 * tagRecordSize];
  const size_t foldedLength = smallLetters(record, length, utf8, folded, sizeof folded);
  return holdsAt(folded, foldedLength, needle, needleLength, rarestPlace(needle, needleLength));
}

namespace {

using Bytes = uint8_t __attribute__((vector_size(16)));
constexpr size_t lane = sizeof(Bytes);
constexpr size_t recordLanes = tagRecordSize / lane;

// Records read at a time: 1,023 (65,472 bytes), as many as one read of the host takes, so that
// they go from the file straight into the run and are looked at while the processor still holds
// them. A record more stands behind them: the look at a record's last places reads into it.
constexpr size_t runRecords = 1023;

Bytes load(const uint8_t* at) {
  Bytes bytes;
  __builtin_memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// The two halves of a vector, for a test of all its bytes at once.
void halves(const Bytes& bytes, uint64_t& low, uint64_t& high) {
  __builtin_memcpy(&low, &bytes, 8);
  __builtin_memcpy(&high, reinterpret_cast<const uint8_t*>(&bytes) + 8, 8);
}

bool anySet(const Bytes& bytes) {
  uint64_t low = 0;
  uint64_t high = 0;
  halves(bytes, low, high);
  return (low | high) != 0;
}

bool allSet(const Bytes& bytes) {
  uint64_t low = 0;
  uint64_t high = 0;
  halves(bytes, low, high);
  return (low & high) == UINT64_MAX;
}

// An ASCII needle (or any needle in the PC character set) of at most a record's length, sixteen
// bytes at a time, as a place of a record is compared with it: a byte of the record matches when
// it equals the needle's, with bit 5 set first where the needle has a small ASCII letter (which
// makes its capital small and nothing else); the places beyond the needle always match.
struct PlainNeedle {
  size_t length = 0;
  size_t lanes = 0;
  Bytes bytes[recordLanes] = {};
  Bytes caseBits[recordLanes] = {};
  Bytes beyond[recordLanes] = {};
  // Two of its bytes, the rarest in text, at their places in the needle, each in every lane with
  // its case bits: the places of a record are looked at by these two first.
  size_t oneAt = 0;
  size_t otherAt = 0;
  Bytes one = {};
  Bytes oneCase = {};
  Bytes other = {};
  Bytes otherCase = {};
};

uint8_t caseBit(uint8_t c) { return static_cast<uint8_t>(c - 'a') < 26 ? 0x20 : 0; }

PlainNeedle plainNeedle(const uint8_t* needle, size_t length) {
  PlainNeedle plain;
  plain.length = length;
  plain.lanes = (length + lane - 1) / lane;
  for (size_t i = 0; i < recordLanes * lane; ++i) {
    Bytes& bytes = plain.bytes[i / lane];
    Bytes& caseBits = plain.caseBits[i / lane];
    Bytes& beyond = plain.beyond[i / lane];
    bytes[i % lane] = i < length ? needle[i] : 0;
    caseBits[i % lane] = i < length ? caseBit(needle[i]) : 0;
    beyond[i % lane] = i < length ? 0 : 0xFF;
  }
  plain.oneAt = rarestPlace(needle, length);
  plain.otherAt = length > 1 ? rarestPlace(needle, length, plain.oneAt) : plain.oneAt;
  plain.one = Bytes{} + needle[plain.oneAt];
  plain.oneCase = Bytes{} + caseBit(needle[plain.oneAt]);
  plain.other = Bytes{} + needle[plain.otherAt];
  plain.otherCase = Bytes{} + caseBit(needle[plain.otherAt]);
  return plain;
}

bool holdsHighBytes(const uint8_t* bytes) {
  Bytes all = {};
  for (size_t k = 0; k < recordLanes; ++k) all |= load(bytes + k * lane);
  return anySet(all & 0x80);
}

// True when the needle stands at place (an offset within the record at bytes) inside the
// record's text: not across its end, not in its trailing spaces.
bool standsAt(const uint8_t* bytes, size_t place, const PlainNeedle& needle) {
  Bytes matched = ~Bytes{};
  for (size_t k = 0; k < needle.lanes; ++k) {
    matched &= ((load(bytes + place + k * lane) | needle.caseBits[k]) == needle.bytes[k]) | needle.beyond[k];
  }
  return allSet(matched) && place + needle.length <= lengthWithoutTrailingSpaces(bytes, tagRecordSize);
}

// The places of the record at bytes that hold the needle's two rarest bytes, sixteen at a time
// from place 16 * k: a byte of marks a place, all ones where both stand.
template <bool foldOne, bool foldOther>
Bytes marksAt(const uint8_t* bytes, size_t k, const PlainNeedle& needle) {
  Bytes one = load(bytes + k * lane + needle.oneAt);
  Bytes other = load(bytes + k * lane + needle.otherAt);
  if (foldOne) one |= needle.oneCase;
  if (foldOther) other |= needle.otherCase;
  return (one == needle.one) & (other == needle.other);
}

// True when the record at bytes holds the needle: its places that pass the look at the needle's
// two rarest bytes are compared with it in full, in order.
template <bool foldOne, bool foldOther>
bool holdsPlain(const uint8_t* bytes, const PlainNeedle& needle) {
  for (size_t k = 0; k < recordLanes; ++k) {
    uint64_t words[2];
    halves(marksAt<foldOne, foldOther>(bytes, k, needle), words[0], words[1]);
    for (size_t w = 0; w < 2; ++w) {
      for (uint64_t word = words[w]; word != 0; word &= word - 1) {
        const size_t place = k * lane + w * 8 + static_cast<size_t>(__builtin_ctzll(word)) / 8;
        if (place + needle.length > tagRecordSize) return false;
        if (standsAt(bytes, place, needle)) return true;
      }
    }
  }
  return false;
}

// A record of a run that holds the needle, or that the caller is to case character by character
// first (a record with bytes beyond ASCII in UTF-8 text).
struct Found {
  uint16_t record;
  bool cased;
};

// Whether the record at bytes may hold the needle (a place holds its two rarest bytes) or holds
// bytes beyond ASCII in UTF-8 text: the one test of the loop below, for two records at once.
template <bool foldOne, bool foldOther>
Bytes anyMark(const uint8_t* bytes, const PlainNeedle& needle, bool utf8) {
  Bytes any = {};
  Bytes all = {};
  for (size_t k = 0; k < recordLanes; ++k) {
    if (utf8) all |= load(bytes + k * lane);
    any |= marksAt<foldOne, foldOther>(bytes, k, needle);
  }
  return any | (all & 0x80);
}

// Lists in found, in order, each record of the run (count records, with a record more behind
// them) whose text holds the needle and each that holds bytes beyond ASCII in UTF-8 text; returns
// how many. The 64 places of two records at a time are looked at at once by the needle's two
// rarest bytes, with the case bits set on both sides only for a letter (foldOne, foldOther);
// only the records that hold a place that passes, or bytes beyond ASCII, are looked at further.
template <bool foldOne, bool foldOther>
size_t findPlain(const TagRecord* run, size_t count, const PlainNeedle& needle, bool utf8, Found* found) {
  size_t listed = 0;
  auto lookAt = [&](size_t r) {
    if (utf8 && holdsHighBytes(run[r].bytes)) {
      found[listed++] = Found{static_cast<uint16_t>(r), true};
    } else if (holdsPlain<foldOne, foldOther>(run[r].bytes, needle)) {
      found[listed++] = Found{static_cast<uint16_t>(r), false};
    }
  };
  size_t r = 0;
  for (; r + 2 <= count; r += 2) {
    const Bytes any = anyMark<foldOne, foldOther>(run[r].bytes, needle, utf8) |
                      anyMark<foldOne, foldOther>(run[r + 1].bytes, needle, utf8);
    if (!anySet(any)) continue;
    lookAt(r);
    lookAt(r + 1);
  }
  if (r < count) lookAt(r);
  return listed;
}

}  // namespace

// The records are read 1,023 at a time straight from the file, and each is looked at where it
// lies; a record with bytes beyond ASCII in UTF-8 text is cased character by character instead.
// Under a shared lock, as the export reads: an import finishes first.
void searchTagFile(const Str& text, const Str& tagFilePath) {
  const bool utf8 = platform::textConvention().utf8;
  uint8_t needle[4 * Str::capacity];
  const size_t needleLength = smallLetters(text.chars, text.length, utf8, needle, sizeof needle);
  bool needleAscii = true;
  for (size_t i = 0; i < needleLength; ++i) needleAscii = needleAscii && needle[i] < 0x80;
  // An ASCII record holds an ASCII needle, or (in the PC character set) any needle, of at most
  // a record's length.
  const bool plainSearch = (needleAscii || !utf8) && needleLength > 0 && needleLength <= tagRecordSize;
  PlainNeedle plain;
  if (plainSearch) plain = plainNeedle(needle, needleLength);
  const bool foldOne = caseBit(plain.one[0]) != 0;
  const bool foldOther = caseBit(plain.other[0]) != 0;
  auto* const find = foldOne ? (foldOther ? findPlain<true, true> : findPlain<true, false>)
                             : (foldOther ? findPlain<false, true> : findPlain<false, false>);

  TagFile tagFile;
  openTagFileToRead(tagFile, tagFilePath);
  checkIo();
  lockTagFile(tagFile, platform::LockKind::shared);
  checkIo();
  TextFile out;
  openTextCreate(out, Str());
  checkIo();

  TagRecord run[runRecords + 1] = {};
  Found found[runRecords];
  uint64_t number = 0;
  bool listed = false;
  while (true) {
    const size_t count = readRecordsAt(tagFile, number, run, runRecords);
    checkIo();
    if (count == 0) break;
    size_t foundCount = 0;
    if (plainSearch) {
      foundCount = find(run, count, plain, utf8, found);
    } else {
      for (size_t r = 0; r < count; ++r) {
        const bool cased = utf8 && needleLength != 0 && holdsHighBytes(run[r].bytes);
        if (needleLength == 0 || cased) found[foundCount++] = Found{static_cast<uint16_t>(r), cased};
      }
    }
    for (size_t f = 0; f < foundCount; ++f) {
      const uint8_t* bytes = run[found[f].record].bytes;
      const uint8_t length = lengthWithoutTrailingSpaces(bytes, tagRecordSize);
      if (found[f].cased && !recordHolds(bytes, length, needle, needleLength, true)) continue;
      Str line = decimal(number + found[f].record + 1);
      line.append(':');
      line.append(Str::fromBytes(bytes, length));
      writeLine(out, line);
      checkIo();
      listed = true;
    }
    number += count;
    breakTest();
  }
  closeTagFile(tagFile);
  checkIo();
  closeText(out);
  checkIo();
  endRun(listed ? 0 : 1);
}

}  // namespace morbel
