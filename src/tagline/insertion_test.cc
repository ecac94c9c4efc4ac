/*
 * Checks substitutePlaceholders on name fields filled in by hand, so neither "msginf" nor a
 * message file is opened; str and s convert the text on the way in and out.
 */
#include "tagline/insertion.h"

#include <gtest/gtest.h>

#include <string>

namespace morbel {
namespace {

std::string s(const Str& v) { return std::string(reinterpret_cast<const char*>(v.chars), v.length); }
Str str(const std::string& v) { return Str::fromBytes(v.data(), v.size()); }

struct Case {
  std::string tagline, full, first, last, expected;
};

TEST(Placeholders, Substitution) {
  // In "@n met @N" the lower-case code comes first and takes the name, which leaves the later @N
  // as it stands.
  const Case cases[] = {
      {"Hello @F!", "Robin", "", "Robin", "Hello !"},
      {"@n met @N", "Bob", "", "Bob", "Bob met @N"},
      {"@L, @F @L", "John Smith", "John", "Smith", "Smith, John @L"},
      {"@f and @l", "Ann Lee", "Ann", "Lee", "Ann and Lee"},
      {"no codes", "Ann Lee", "Ann", "Lee", "no codes"},
      // A name that brings a placeholder in takes part in the later searches.
      {"@N says @F", "X@f", "X@f", "", "XX@f says @F"},
      {"@N then @L", "a@l", "", "a@l", "aa@l then @L"},
      {"@", "Ann", "Ann", "", "@"},
  };
  for (const Case& c : cases) {
    NameFields names{str(c.full), str(c.first), str(c.last)};
    EXPECT_EQ(s(substitutePlaceholders(str(c.tagline), names)), c.expected) << c.tagline;
  }
}

// The record is 2 + 62 = 64 bytes and grows to 20 + 62 = 82, so the cut at 64 drops the last 18 x.
TEST(Placeholders, LongNameIsCutAtSixtyFourAfterSubstitution) {
  std::string record = "@N" + std::string(62, 'x');
  NameFields names{str(std::string(20, 'N')), Str(), Str()};
  std::string out = s(substitutePlaceholders(str(record), names).left(64));
  EXPECT_EQ(out, std::string(20, 'N') + std::string(44, 'x'));
}

}  // namespace
}  // namespace morbel
