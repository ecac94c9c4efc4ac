/*
 * Checks the command-line rules on tails held in memory, without console or files. A table fixes
 * the branch for each form of command line, and two further tests cover the splitting into
 * arguments and the cut of long ones. The helpers s and choose convert between std::string and the
 * program's own types, passing lengths along so that no byte value ends a text early.
 */
#include "driver/commandline.h"

#include <gtest/gtest.h>

#include <string>

namespace morbel {
namespace {

std::string s(const Str& v) { return std::string(reinterpret_cast<const char*>(v.chars), v.length); }

CommandChoice choose(const std::string& tail) {
  return chooseBranch(reinterpret_cast<const uint8_t*>(tail.data()), tail.size());
}

// Where the branch is help or usage, file and blank are placeholders that the loop doesn't
// compare.
struct Case {
  std::string tail;
  Branch branch;
  std::string file;  // the message file for an insertion, the name for an import or export
  bool blank;
};

// Neighbouring rows differ in one point to pin down a rule: "/F msgtmp" is a usage error while "/F
// .\MSGTMP" is an insertion, as the name is compared as text and not as a path.
TEST(CommandLine, OutcomeTable) {
  const Case cases[] = {
      {"", Branch::insertion, "MSGTMP", false},
      {"   ", Branch::insertion, "MSGTMP", false},
      {"/h", Branch::help, "", false},
      {"/H", Branch::help, "", false},
      {"?", Branch::help, "", false},
      {"/H a b c", Branch::help, "", false},
      {"? x", Branch::help, "", false},
      {"/?", Branch::usage, "", false},
      {"/HELP", Branch::usage, "", false},
      {"/a notes.txt", Branch::importText, "notes.txt", false},
      {"/A", Branch::usage, "", false},
      {"/A x y", Branch::usage, "", false},
      {"/A x y z w", Branch::usage, "", false},
      {"/c Out.Txt", Branch::exportText, "Out.Txt", false},
      {"/C", Branch::usage, "", false},
      {"/C x y", Branch::usage, "", false},
      {"/f letter.txt", Branch::insertion, "LETTER.TXT", false},
      {"/F x /B", Branch::insertion, "X", true},
      {"/b /f x", Branch::insertion, "X", true},
      {"/B", Branch::insertion, "MSGTMP", true},
      {"/B x", Branch::insertion, "MSGTMP", true},
      {"/B x y", Branch::insertion, "MSGTMP", true},
      {"x y /B", Branch::insertion, "MSGTMP", true},
      {"/B /F", Branch::insertion, "MSGTMP", true},
      {"/F msgtmp", Branch::usage, "", false},
      {"/F MsgTmp /B", Branch::insertion, "MSGTMP", true},
      {"/F .\\MSGTMP", Branch::insertion, ".\\MSGTMP", false},
      {"/F", Branch::usage, "", false},
      {"/F x y", Branch::usage, "", false},
      {"/F x /F", Branch::usage, "", false},
      {"x /F /B", Branch::insertion, "/B", true},
      {"x", Branch::usage, "", false},
      {"x y z", Branch::usage, "", false},
      {"/F a /B c", Branch::usage, "", false},
      {"a b c d", Branch::usage, "", false},
      {"/f\tx\t/b", Branch::insertion, "X", true},
      {"\x01/F\x1Fx\x7F /B", Branch::insertion, "X\x7F", true},  // 7Fh is part of an argument
      {"\"my file\"", Branch::usage, "", false},        // no quoting: two arguments
      {"/F \"a b\"", Branch::usage, "", false},
  };
  for (const Case& c : cases) {
    // Each failure message carries the tail in brackets, which makes blank and empty tails
    // visible.
    CommandChoice choice = choose(c.tail);
    EXPECT_EQ(choice.branch, c.branch) << "[" << c.tail << "]";
    if (c.branch == Branch::insertion) {
      EXPECT_EQ(s(choice.messageFilePath), c.file) << "[" << c.tail << "]";
      EXPECT_EQ(choice.blankLine, c.blank) << "[" << c.tail << "]";
    }
    // Import and export names keep their case, as in "Out.Txt", whereas the insertion rows expect
    // upper case.
    if (c.branch == Branch::importText || c.branch == Branch::exportText) {
      EXPECT_EQ(s(choice.argument), c.file) << "[" << c.tail << "]";
    }
  }
}

TEST(CommandLine, SplitsOnEveryByteUpTo32) {
  // The literal is broken before "b" because a hex escape takes every hex digit that follows, so
  // "\x02b" would be read as one escape. Quotes don't group: "c d" with its quotes gives the third
  // and fourth arguments.
  const std::string tail = " \t a\x01\x02" "b  \"c d\"\xFF\x80 ";
  const auto* bytes = reinterpret_cast<const uint8_t*>(tail.data());
  ASSERT_EQ(argumentCount(bytes, tail.size()), 4u);
  EXPECT_EQ(s(argument(bytes, tail.size(), 1)), "a");
  EXPECT_EQ(s(argument(bytes, tail.size(), 2)), "b");
  EXPECT_EQ(s(argument(bytes, tail.size(), 3)), "\"c");
  EXPECT_EQ(s(argument(bytes, tail.size(), 4)), "d\"\xFF\x80");
  // A number past the last argument gives an empty text.
  EXPECT_EQ(s(argument(bytes, tail.size(), 5)), "");
}

// The scan passes over all 300 characters before the copy is cut to 255. If it stopped at the cut,
// the other 45 would count as a further argument, n would be 4 and the result a usage error
// instead of an insertion with /B in third place.
TEST(CommandLine, LongArgumentsAreCutButStillCounted) {
  std::string tail = "/F " + std::string(300, 'q') + " /B";
  CommandChoice choice = choose(tail);
  EXPECT_EQ(choice.branch, Branch::insertion);
  EXPECT_EQ(s(choice.messageFilePath), std::string(255, 'Q'));
  EXPECT_TRUE(choice.blankLine);
}

}  // namespace
}  // namespace morbel
