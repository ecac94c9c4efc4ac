/*
 * Checks the choice of a branch from tables of command tails, without running any command. The
 * first test passes each tail to both chooseBranch and chooseHostCommand, to show that the host
 * commands take up only lines the DOS rules refuse. The second looks at the preset answers and the
 * standard-stream flag. A new command or option needs rows for its accepted form and for the
 * nearby lines that must keep their outcome.
 */
#include "driver/host_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace morbel {
namespace {

// Built from the length and not from a terminator, so the comparison covers exactly the characters
// the Str holds.
std::string s(const Str& v) { return std::string(reinterpret_cast<const char*>(v.chars), v.length); }

// The pointer leads into the string's own storage, so the string must outlive its use; the table
// entries below do.
const uint8_t* bytes(const std::string& tail) { return reinterpret_cast<const uint8_t*>(tail.data()); }

// Each host command line beside the DOS program's lines around it: what the DOS rules make of
// it (MORBEL.COM), and what the host's command line makes of it. Where the DOS rules decide
// anything but the usage hint, both must agree.
TEST(HostCommands, OutcomeBesideTheDosRules) {
  // Neighbouring rows mark the borders of a rule. "/S x /B" has /B in third place and is an
  // insertion, while "/S /F x /B" has four arguments, is refused by the DOS rules and becomes a
  // search. The two long /D rows are the largest 64-bit value and the one after it, which must be
  // refused. The argument column is compared only for the branches named in the switch below.
  const struct {
    std::string tail;
    Branch dos;
    Branch host;
    std::string argument;  // the host's: the file, or the text of /S
  } cases[] = {
      {"/P", Branch::usage, Branch::print, ""},
      {"/p", Branch::usage, Branch::print, ""},
      {"/P x", Branch::usage, Branch::usage, ""},
      {"/P /B", Branch::usage, Branch::usage, ""},
      {"/P x /B", Branch::insertion, Branch::insertion, ""},
      {"/S", Branch::usage, Branch::search, ""},
      {"/s Coffee", Branch::usage, Branch::search, "Coffee"},
      {"/S two  words\there ", Branch::usage, Branch::search, "two  words\there"},
      {"/S a b c d e", Branch::usage, Branch::search, "a b c d e"},
      {"/S /F x", Branch::usage, Branch::search, "/F x"},
      {"/S x /B", Branch::insertion, Branch::insertion, ""},
      {"/S /B", Branch::usage, Branch::search, "/B"},
      {"/S /F x /B", Branch::usage, Branch::search, "/F x /B"},
      {"/T msg.txt", Branch::usage, Branch::take, "msg.txt"},
      {"/T", Branch::usage, Branch::usage, ""},
      {"/T a b", Branch::usage, Branch::usage, ""},
      {"/T msg /B", Branch::insertion, Branch::insertion, ""},
      {"/U", Branch::usage, Branch::unique, ""},
      {"/U x", Branch::usage, Branch::usage, ""},
      {"/D 12", Branch::usage, Branch::deleteRecord, "12"},
      {"/D 0", Branch::usage, Branch::usage, ""},
      {"/D 1x", Branch::usage, Branch::usage, ""},
      {"/D 18446744073709551615", Branch::usage, Branch::deleteRecord, "18446744073709551615"},
      {"/D 18446744073709551616", Branch::usage, Branch::usage, ""},
      {"/D 3 /B", Branch::insertion, Branch::insertion, ""},
      {"/K new.txt", Branch::usage, Branch::check, "new.txt"},
      {"/K -", Branch::usage, Branch::check, "-"},
      {"/K", Branch::usage, Branch::usage, ""},
      {"/A x", Branch::importText, Branch::importText, "x"},
      {"/A -", Branch::importText, Branch::importText, "-"},
      {"/A x /O", Branch::usage, Branch::importText, "x"},
      {"/A x /n", Branch::usage, Branch::importText, "x"},
      {"/A - /O", Branch::usage, Branch::importText, "-"},
      {"/A x /Y", Branch::usage, Branch::usage, ""},
      {"/A x /O y", Branch::usage, Branch::usage, ""},
      {"/A /O x", Branch::usage, Branch::usage, ""},
      {"/C x", Branch::exportText, Branch::exportText, "x"},
      {"/C x /y", Branch::usage, Branch::exportText, "x"},
      {"/C x /N", Branch::usage, Branch::exportText, "x"},
      {"/C x /O", Branch::usage, Branch::usage, ""},
      {"/C - /Y", Branch::usage, Branch::exportText, "-"},
      {"--help", Branch::usage, Branch::longHelp, ""},
      {"-h", Branch::usage, Branch::longHelp, ""},
      {"--HELP", Branch::usage, Branch::usage, ""},
      {"--help x", Branch::usage, Branch::usage, ""},
      {"--version", Branch::usage, Branch::version, ""},
      {"--version /B", Branch::usage, Branch::usage, ""},
      {"--version x /B", Branch::insertion, Branch::insertion, ""},
      // The DOS program's own lines stay as they are.
      {"", Branch::insertion, Branch::insertion, ""},
      {"/H /P", Branch::help, Branch::help, ""},
      {"? --help", Branch::help, Branch::help, ""},
      {"/?", Branch::usage, Branch::usage, ""},
      {"x", Branch::usage, Branch::usage, ""},
      {"x y /B", Branch::insertion, Branch::insertion, ""},
      {"/F msgtmp", Branch::usage, Branch::usage, ""},
      {"/F x /B", Branch::insertion, Branch::insertion, ""},
      {"a b c d", Branch::usage, Branch::usage, ""},
  };
  for (const auto& c : cases) {
    const CommandChoice dos = chooseBranch(bytes(c.tail), c.tail.size());
    const CommandChoice host = chooseHostCommand(bytes(c.tail), c.tail.size());
    // EXPECT lets the loop go on after a failure, so one run reports every row that differs. The
    // brackets make an empty tail or a trailing space visible in the message.
    EXPECT_EQ(dos.branch, c.dos) << "[" << c.tail << "]";
    EXPECT_EQ(host.branch, c.host) << "[" << c.tail << "]";
    // Where the DOS rules decide, the file name and the blank line must match too, and not the
    // branch alone. The answer must be 0, because the lines that preset one, such as "/A x /O",
    // are refused by those rules.
    if (c.dos != Branch::usage) {
      EXPECT_EQ(s(host.messageFilePath), s(dos.messageFilePath)) << "[" << c.tail << "]";
      EXPECT_EQ(host.blankLine, dos.blankLine) << "[" << c.tail << "]";
      EXPECT_EQ(host.answer, 0) << "[" << c.tail << "]";
    }
    // Switches on the expected branch, so a row gets its argument check even when the branch
    // chosen was wrong.
    switch (c.host) {
      case Branch::search:
      case Branch::take:
      case Branch::check:
      case Branch::importText:
      case Branch::exportText:
        EXPECT_EQ(s(host.argument), c.argument) << "[" << c.tail << "]";
        break;
      case Branch::deleteRecord:
        // The number is compared as decimal text, so a /D row must be written without leading
        // zeros to match.
        EXPECT_EQ(std::to_string(host.recordNumber), c.argument) << "[" << c.tail << "]";
        break;
      default:
        break;
    }
  }
}

TEST(HostCommands, AnswersAndStandardStreams) {
  // Both places that set the stream flag are covered: "/A -" is settled by the DOS rules and
  // marked in chooseHostCommand, while "/A - /o" and "/K -" go through the host rules. "/A x /N"
  // expects 'A' for append, but "/C x /n" expects 'N'. The rows for /T and /S make sure that "-"
  // stays a plain name or search text there.
  const struct {
    std::string tail;
    uint8_t answer;
    bool standardStream;
  } cases[] = {
      {"/A x", 0, false},   {"/A x /O", 'O', false}, {"/A x /N", 'A', false}, {"/A -", 0, true},
      {"/A - /o", 'O', true}, {"/A ./-", 0, false},  {"/C x /Y", 'Y', false}, {"/C x /n", 'N', false},
      {"/C -", 0, true},    {"/C - /N", 'N', true},  {"/K -", 0, true},       {"/K x", 0, false},
      {"/T -", 0, false},   {"/S -", 0, false},
  };
  for (const auto& c : cases) {
    // Only the host's choice is examined, since chooseBranch leaves both fields at their defaults.
    const CommandChoice choice = chooseHostCommand(bytes(c.tail), c.tail.size());
    EXPECT_EQ(choice.answer, c.answer) << "[" << c.tail << "]";
    EXPECT_EQ(choice.standardStream, c.standardStream) << "[" << c.tail << "]";
  }
}

}  // namespace
}  // namespace morbel
