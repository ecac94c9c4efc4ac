// The personalised tagline over arbitrary bytes: the name from the second line of msginf
// (proper-cased and split), the placeholders replaced in the tagline, and the line appended to
// the message file. The first input byte is the tagline's length, the tagline follows, the rest
// is msginf's content.
#include <string>

#include "fuzz_support.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/text.h"
#include "tagline/insertion.h"

using morbel::appendTagline;
using morbel::fileExists;
using morbel::ioError;
using morbel::loadNameFields;
using morbel::NameFields;
using morbel::properCase;
using morbel::Str;
using morbel::substitutePlaceholders;
using morbel::trimRight;
using morbel::upperCase;

namespace {

bool hasPlaceholder(const Str& text) {
  const Str upper = upperCase(text);
  return upper.find(Str("@N")) != 0 || upper.find(Str("@F")) != 0 || upper.find(Str("@L")) != 0;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUpScratchDrive();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int freeBefore = fuzz::lowestFreeDescriptor();
  const size_t taglineLength = std::min<size_t>(data[0], size - 1);
  const Str tagline = fuzz::toStr(data + 1, taglineLength);
  const uint8_t* info = data + 1 + taglineLength;
  const size_t infoSize = size - 1 - taglineLength;

  // properCase changes only the case of ASCII letters and keeps at most 254 characters.
  const Str whole = fuzz::toStr(info, infoSize);
  const Str proper = properCase(whole);
  FUZZ_CHECK(proper.length == std::min<uint8_t>(whole.length, 254));
  FUZZ_CHECK(upperCase(proper) == upperCase(whole.left(254)));
  FUZZ_CHECK(properCase(proper) == proper);

  fuzz::writeHostFile("WORK/msginf", info, infoSize);
  NameFields names;
  if (fileExists("msginf", platform::Access::readOnly)) loadNameFields(names);
  FUZZ_CHECK(ioError() == 0);
  const std::string full = fuzz::toString(names.fullName);
  const std::string first = fuzz::toString(names.firstName);
  const std::string last = fuzz::toString(names.lastName);
  FUZZ_CHECK(full.compare(0, first.size(), first) == 0);
  FUZZ_CHECK(endsWith(full, last));
  FUZZ_CHECK(first.find(' ') == std::string::npos);

  const Str substituted = substitutePlaceholders(tagline, names);
  if (!hasPlaceholder(tagline)) FUZZ_CHECK(substituted == tagline);
  const Str removed = substitutePlaceholders(tagline, NameFields());
  FUZZ_CHECK(removed.length + 6 >= tagline.length && removed.length <= tagline.length);

  // The line as the insertion appends it.
  fuzz::writeHostFile("WORK/MSGTMP", "body\r\n", 6);
  const bool blankLine = (data[0] & 1) != 0;
  const Str line = substituted.left(64);
  appendTagline("C:\\WORK\\MSGTMP", blankLine, line);
  FUZZ_CHECK(ioError() == 0);
  const std::string expected = std::string("body\r\n") + (blankLine ? "\r\n" : "") + "MorBEL 1.30 - " +
                               fuzz::toString(trimRight(line)) + "\r\n";
  FUZZ_CHECK(fuzz::readHostFile("WORK/MSGTMP") == expected);

  FUZZ_CHECK(fuzz::lowestFreeDescriptor() == freeBefore);
  return 0;
}
