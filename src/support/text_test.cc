/*
 * Checks the letter case and trimming functions, and the cut at 255 characters, against expected
 * texts. The short cases are rows of one table that calls each operation through a function
 * pointer, with two converters between std::string and Str. The length limit and the full range of
 * byte values have tests of their own.
 */
#include "support/text.h"

#include <gtest/gtest.h>

#include <string>

namespace morbel {
namespace {

std::string s(const Str& v) { return std::string(reinterpret_cast<const char*>(v.chars), v.length); }
// Going by count keeps a zero byte inside the text, which the "trim keeps nul" row needs.
Str str(const std::string& v) { return Str::fromBytes(v.data(), v.size()); }

struct Case {
  const char* name;
  Str (*operation)(Str);
  std::string input;
  std::string expected;
};

// trimRight through the table's type of operation.
Str trimmed(Str text) { return trimRight(text); }

// The longer trim rows are sized for trimming by 8-byte words: "Hello" with 59 spaces is 64 bytes,
// seven words of spaces and one mixed word that leaves 5. "abcdefgh" ends exactly at a word's
// edge, and three spaces are too short for a word and go byte by byte.
TEST(TextUtilities, TableOfCases) {
  const std::string accented = "\x82\x8A\x90\xE9";  // bytes 80h-FFh never change
  const Case cases[] = {
      {"upper empty", upperCase, "", ""},
      {"upper option", upperCase, "/f", "/F"},
      {"upper name", upperCase, "msgtmp", "MSGTMP"},
      {"upper keeps high bytes", upperCase, "a" + accented, "A" + accented},
      {"lower mixed", lowerCase, "ABC-xyz 123", "abc-xyz 123"},
      {"lower keeps high bytes", lowerCase, accented + "Q", accented + "q"},
      {"lower empty", lowerCase, "", ""},
      {"proper empty", properCase, "", ""},
      {"proper hyphen", properCase, "JEAN-PIERRE DUPONT", "Jean-Pierre Dupont"},
      {"proper two words", properCase, "mary ann", "Mary Ann"},
      {"proper apostrophe", properCase, "o'brien", "O'brien"},
      {"proper mc", properCase, "mcdonald", "Mcdonald"},
      {"proper digit", properCase, "2nd street", "2nd Street"},
      {"proper spaces kept", properCase, "  anne  marie ", "  Anne  Marie "},
      {"proper double hyphen", properCase, "a--b", "A--B"},
      {"proper leading hyphen", properCase, "-x", "-X"},
      {"proper trailing hyphen", properCase, "x-", "X-"},
      {"proper tab no separator", properCase, "a\tb", "A\tb"},
      {"proper high byte after space", properCase, "x \x82t", "X \x82t"},
      {"trim empty", trimmed, "", ""},
      {"trim all spaces", trimmed, "   ", ""},
      {"trim keeps leading", trimmed, "  a  ", "  a"},
      {"trim keeps tab", trimmed, "a\t", "a\t"},
      {"trim keeps nul", trimmed, std::string("a\0", 2), std::string("a\0", 2)},
      {"trim record", trimmed, "Hello" + std::string(59, ' '), "Hello"},
      {"trim keeps a word's inner spaces", trimmed, "ab cd e" + std::string(9, ' '), "ab cd e"},
      {"trim at a word's last byte", trimmed, "abcdefgh" + std::string(8, ' '), "abcdefgh"},
  };
  for (const Case& c : cases) EXPECT_EQ(s(c.operation(str(c.input))), c.expected) << c.name;
}

// The space put in front makes 256 characters of 255, so one is lost; 254 just fit. Both results
// are therefore 254 long.
TEST(TextUtilities, ProperCaseOfLongArguments) {
  std::string longest(255, 'a');
  std::string result = s(properCase(str(longest)));
  EXPECT_EQ(result, "A" + std::string(253, 'a'));  // the added space pushes the last one out

  std::string shorter(254, 'b');
  EXPECT_EQ(s(properCase(str(shorter))), "B" + std::string(253, 'b'));
}

TEST(TextUtilities, UpperCharChangesOnlyAsciiLetters) {
  // An int counter can pass 255 and end the loop, which a uint8_t never would.
  for (int c = 0; c < 256; ++c) {
    int expected = (c >= 'a' && c <= 'z') ? c - 32 : c;
    EXPECT_EQ(upperChar(static_cast<uint8_t>(c)), expected) << c;
  }
}

TEST(Strings, ResultsAreCutAt255) {
  Str a = str(std::string(200, 'x'));
  // All of the first string and 55 characters of the second fit.
  Str joined = a + a;
  EXPECT_EQ(joined.length, 255);
  EXPECT_FALSE(joined.append('y'));
  // The temporary string lives to the end of the full expression, so its bytes are still there
  // when they are copied.
  EXPECT_EQ(Str::fromBytes(std::string(300, 'z').data(), 300).length, 255);
}

}  // namespace
}  // namespace morbel
