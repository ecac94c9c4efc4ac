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

// Records read at a time: 64 KiB.
constexpr size_t runRecords = 1024;

uint8_t asciiSmall(uint8_t c) { return static_cast<uint8_t>(c - 'A') < 26 ? static_cast<uint8_t>(c + 32) : c; }

// How common a byte is in English text, from 0 for the space up; bytes that are no small letter
// count as rare. The search looks first for the needle's rarest byte, so that few places of a
// record are looked at further.
int commonness(uint8_t c) {
  constexpr char byFrequency[] = " etaoinsrhldcumfpgwybvkxjqz";
  for (int i = 0; byFrequency[i] != 0; ++i) {
    if (static_cast<uint8_t>(byFrequency[i]) == c) return 27 - i;
  }
  return 0;
}

size_t rarestPlace(const uint8_t* needle, size_t length) {
  size_t rarest = 0;
  for (size_t i = 1; i < length; ++i) {
    if (commonness(needle[i]) < commonness(needle[rarest])) rarest = i;
  }
  return rarest;
}

bool holdsHighBytes(const uint8_t* bytes) {
  uint64_t any = 0;
  for (size_t i = 0; i < tagRecordSize; i += 8) {
    uint64_t word = 0;
    __builtin_memcpy(&word, bytes + i, sizeof word);
    any |= word;
  }
  return (any & 0x8080808080808080u) != 0;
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

using Bytes = uint8_t __attribute__((vector_size(16)));

Bytes load(const uint8_t* at) {
  Bytes bytes;
  __builtin_memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// True when any byte of the vector is marked (all ones).
bool anyMarked(const Bytes& marks, uint64_t& low, uint64_t& high) {
  __builtin_memcpy(&low, &marks, 8);
  __builtin_memcpy(&high, reinterpret_cast<const uint8_t*>(&marks) + 8, 8);
  return (low | high) != 0;
}

// True when the needle (in small letters) stands at start in the run's bytes, their ASCII
// letters made small, inside the text of one record: not across two, not in trailing spaces.
bool standsAt(const TagRecord* run, size_t start, const uint8_t* needle, size_t length) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(run);
  for (size_t k = 0; k < length; ++k) {
    if (asciiSmall(bytes[start + k]) != needle[k]) return false;
  }
  const size_t record = start / tagRecordSize;
  return start % tagRecordSize + length <= lengthWithoutTrailingSpaces(run[record].bytes, tagRecordSize);
}

// Marks in hit each record of the run (count records) whose text holds the needle, at most
// tagRecordSize ASCII bytes in small letters. Sixteen places at a time are looked at by their
// first and last byte, with bit 5 set on both sides (which makes a capital letter small, and
// pairs a few other bytes as well): only the places that pass are compared in full. A record
// with bytes beyond ASCII in UTF-8 text is left to the caller.
// Returns the bytes of the run ORed together, so that the caller knows whether any is beyond
// ASCII without a pass of its own.
Bytes findInRun(const TagRecord* run, size_t count, const uint8_t* needle, size_t length, bool utf8,
                bool* hit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(run);
  const size_t total = count * tagRecordSize;
  const auto first = static_cast<uint8_t>(needle[0] | 0x20);
  const auto last = static_cast<uint8_t>(needle[length - 1] | 0x20);
  auto consider = [&](size_t start) {
    const size_t record = start / tagRecordSize;
    if (!hit[record] && !(utf8 && holdsHighBytes(run[record].bytes)) && standsAt(run, start, needle, length))
      hit[record] = true;
  };
  Bytes all = {};
  size_t start = 0;
  for (; start + 16 + length - 1 <= total; start += 16) {
    const Bytes head = load(bytes + start);
    all |= head;
    const Bytes marks = ((head | 0x20) == first) & ((load(bytes + start + length - 1) | 0x20) == last);
    uint64_t low = 0;
    uint64_t high = 0;
    if (!anyMarked(marks, low, high)) continue;
    for (size_t j = 0; j < 16; ++j) {
      if (((j < 8 ? low >> (8 * j) : high >> (8 * (j - 8))) & 0xFF) != 0) consider(start + j);
    }
  }
  for (size_t rest = start; rest + length <= total; ++rest) consider(rest);
  for (; start < total; ++start) all[0] = static_cast<uint8_t>(all[0] | bytes[start]);
  return all;
}

// The records are read 1,024 at a time (64 KiB) and searched through as one text, so that most
// bytes are passed over unseen; a record with bytes beyond ASCII in UTF-8 text is cased
// character by character instead. Under a shared lock, as the export reads: an import finishes
// first.
void searchTagFile(const Str& text, const Str& tagFilePath) {
  const bool utf8 = platform::textConvention().utf8;
  uint8_t needle[4 * Str::capacity];
  const size_t needleLength = smallLetters(text.chars, text.length, utf8, needle, sizeof needle);
  bool needleAscii = true;
  for (size_t i = 0; i < needleLength; ++i) needleAscii = needleAscii && needle[i] < 0x80;
  // An ASCII record holds an ASCII needle, or (in the PC character set) any needle, of at most
  // a record's length.
  const bool plainSearch = (needleAscii || !utf8) && needleLength > 0 && needleLength <= tagRecordSize;

  TagFile tagFile;
  openTagFileToRead(tagFile, tagFilePath);
  checkIo();
  lockTagFile(tagFile, platform::LockKind::shared);
  checkIo();
  TextFile out;
  openTextCreate(out, Str());
  checkIo();

  TagRecord run[runRecords];
  bool hit[runRecords];
  uint64_t number = 0;
  bool listed = false;
  while (true) {
    const size_t count = readRecordRun(tagFile, run, runRecords);
    checkIo();
    if (count == 0) break;
    for (size_t r = 0; r < count; ++r) hit[r] = needleLength == 0;
    Bytes any = {};
    if (plainSearch) {
      any = findInRun(run, count, needle, needleLength, utf8, hit);
    } else if (utf8 && needleLength != 0) {
      for (size_t i = 0; i < count * tagRecordSize; i += sizeof any) {
        any |= load(reinterpret_cast<const uint8_t*>(run) + i);
      }
    }
    uint64_t low = 0;
    uint64_t high = 0;
    const bool someBeyondAscii = utf8 && needleLength != 0 && anyMarked(any & 0x80, low, high);
    if (someBeyondAscii) {
      for (size_t r = 0; r < count; ++r) {
        if (!holdsHighBytes(run[r].bytes)) continue;
        const uint8_t length = lengthWithoutTrailingSpaces(run[r].bytes, tagRecordSize);
        hit[r] = recordHolds(run[r].bytes, length, needle, needleLength, true);
      }
    }
    for (size_t r = 0; r < count; ++r) {
      if (!hit[r]) continue;
      Str line = decimal(number + r + 1);
      line.append(':');
      line.append(Str::fromBytes(run[r].bytes, lengthWithoutTrailingSpaces(run[r].bytes, tagRecordSize)));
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
