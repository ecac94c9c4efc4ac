// The screen that the terminal hosts share, its renderers and the rows of CON, run in the test
// process on the terminal in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/console_rows.h"
#include "platform/common/screen_model.h"
#include "platform/fake/fake_host.h"

namespace {

namespace common = platform::common;
namespace fake = platform::fake;
using common::DeviceKind;

// Writes the text from the place on, a cell at a time, as the program's console does.
void type(uint8_t column, uint8_t row, const std::string& text) {
  for (const char c : text) {
    common::screenSetCursor(column++, row);
    common::screenWriteCell(static_cast<uint8_t>(c), 0x07);
  }
  common::screenSetCursor(column, row);
}

using fake::terminalRowText;

const std::string figureLine = "Reading C:\\SRC.TXT file...   5% complete";

TEST(PlainLines, AreNeverBrokenAndComeBeforeOtherOutput) {
  common::startScreen(fake::memoryTerminal(DeviceKind::noTerminal, 80, 25));
  const std::string path(100, 'P');
  type(0, 24, path);
  common::screenScrollUp(0x07);  // the line's end on the last row
  type(0, 24, figureLine);
  common::screenFlush();
  EXPECT_EQ(fake::takeMemoryTerminalOutput(), path + "\n");
  // Before the report on standard output: the open line goes out, ended, and only once.
  common::endPlainLines();
  EXPECT_EQ(fake::takeMemoryTerminalOutput(), figureLine + "\n");
  common::finishScreen(false);
  EXPECT_EQ(fake::takeMemoryTerminalOutput(), "");
}

// A row comes back as the new last row once the lines after it have scrolled it off the top;
// a line on it shows blanks where the cursor skipped, nothing of the line it held.
TEST(PlainLines, ShowNothingOfTheLineTheirRowHeldBefore) {
  common::startScreen(fake::memoryTerminal(DeviceKind::noTerminal, 80, 25));
  const std::string earlier(200, 'P');
  type(0, 24, earlier);
  std::string shown = earlier + "\n";
  for (int line = 0; line < 24; ++line) {  // each a row further up, the earlier line's last
    common::screenScrollUp(0x07);
    type(0, 24, "-");
    shown += "-\n";
  }
  common::screenScrollUp(0x07);
  type(0, 24, "ab");
  type(150, 24, "z");
  common::endPlainLines();
  EXPECT_EQ(fake::takeMemoryTerminalOutput(), shown + "ab" + std::string(148, ' ') + "z\n");
}

TEST(TerminalRenderer, LeavesNothingToWhatALineFeedDoesToTheColumn) {
  const common::TerminalDevice& device = fake::memoryTerminal(DeviceKind::terminal, 80, 25);
  fake::answerCursorQueries(1, 1);
  common::startScreen(device);
  fake::takeMemoryTerminalOutput();
  type(0, 0, "ab");
  type(2, 1, "c");  // a line feed keeps the column
  common::screenFlush();
  // Down by a line feed, then to column 0 and across: the same whether the terminal's output
  // processing makes the line feed CR LF or not.
  EXPECT_EQ(fake::takeMemoryTerminalOutput(), "\x1b[0mab\n\r\x1b[2Cc");
}

TEST(TerminalRenderer, DrawsTheProgramsLineAgainAtTheNewWidth) {
  struct Case {
    const char* name;
    unsigned answerRow;  // where the terminal says its cursor is after the change
    unsigned answerColumn;
    const char* moves;   // what the redraw begins with
  };
  const Case cases[] = {
      {"rows cut at the new width", 3, 30, "\r\x1b[J"},
      {"text wrapped anew", 4, 1, "\x1b[A\x1b[J"},
      {"no answer", 0, 0, "\r\x1b[J"},
  };
  for (const Case& c : cases) {
    const common::TerminalDevice& device = fake::memoryTerminal(DeviceKind::terminal, 80, 25);
    fake::answerCursorQueries(1, 1);
    common::startScreen(device);
    type(0, 2, figureLine);
    common::screenSetCursor(30, 2);  // after the figure
    common::screenFlush();
    fake::takeMemoryTerminalOutput();
    fake::resizeMemoryTerminal(30, 25);
    if (c.answerRow == 0) {
      fake::leaveCursorQueriesUnanswered();
    } else {
      fake::answerCursorQueries(c.answerRow, c.answerColumn);
    }
    ASSERT_TRUE(common::resizeScreen()) << c.name;
    EXPECT_EQ(fake::takeMemoryTerminalOutput(),
              std::string("\x1b[6n") + c.moves + "\x1b[2KReading C:\\SRC.TXT file...   5\n\r" +
                  "\x1b[2K% complete\r")
        << c.name;
    EXPECT_EQ(common::screenColumns(), 30) << c.name;
    EXPECT_EQ(terminalRowText(2), "Reading C:\\SRC.TXT file...   5") << c.name;
    EXPECT_EQ(terminalRowText(3), "% complete") << c.name;
    // The program goes on addressing the line as it did: its figure, then the rows below.
    type(27, 2, "100");
    type(0, 4, "done");
    EXPECT_EQ(terminalRowText(2), "Reading C:\\SRC.TXT file... 100") << c.name;
    EXPECT_EQ(terminalRowText(5), "done") << c.name;
    uint8_t column = 0;
    uint8_t row = 0;
    common::screenCursor(column, row);
    EXPECT_EQ(column, 4) << c.name;
    EXPECT_EQ(row, 4) << c.name;
  }
}

// CON line input, the one line editor of every host that reads CON from its own keys (the Linux
// program and the in-memory host): the keys typed, the bytes the reads give up to the end of the
// text, and the rows that the typing leaves above the program's line.
TEST(ConsoleRows, TypedLines) {
  struct Case {
    const char* name;
    std::string keys;
    std::string read;
    std::vector<std::string> shown;
  };
  const std::string x80(80, 'x');
  const Case cases[] = {
      {"keys taken back", "abc\x7f\x7f" "d\r\x04", "ad\r\n", {"ad", "^D"}},
      {"Ctrl-H takes back a key too", "ab\x08" "c\r\x04", "ac\r\n", {"ac", "^D"}},
      {"taking back at the start of a line takes nothing", "\x7f" "a\r\x04", "a\r\n", {"a", "^D"}},
      {"Ctrl-D ends the text at the start of a line only", "x\x04y\r\x04", "x\x04y\r\n", {"x\x04y", "^D"}},
      {"Ctrl-Z ends the text, read as itself", "ab\x1a", "ab\x1a", {"ab^Z"}},
      {"an LF after a CR belongs to it", "a\r\nb\n\x04", "a\r\nb\r\n", {"a", "b", "^D"}},
      {"UTF-8 as typed, taken back whole", "caf\xc3\xa9\x7f\xc3\xa8\r\x04", "caf\xc3\xa8\r\n",
       {"caf\xc3\xa8", "^D"}},
      {"control keys as their glyphs", "a\x01\x1f\r\x04", "a\x01\x1f\r\n", {"a\x01\x1f", "^D"}},
      {"cursor keys give nothing", "a\x1b[Ab\r\x04", "ab\r\n", {"ab", "^D"}},
      {"at most 255 bytes a line, in rows of the screen's width",
       std::string(300, 'x') + "\r\x04", std::string(255, 'x') + "\r\n",
       {x80, x80, x80, std::string(15, 'x'), "^D"}},
      {"the end of the keys ends the text and its last line", "abc", "abc", {"abc"}},
  };
  for (const Case& c : cases) {
    const common::TerminalDevice& device = fake::memoryTerminal(DeviceKind::terminal, 80, 25);
    fake::answerCursorQueries(1, 1);
    common::startScreen(device);
    type(0, 2, "Reading C:\\CON file...    % complete");
    fake::typeOnMemoryTerminal(c.keys);
    std::string read;
    for (int reads = 0; reads < 10; ++reads) {
      uint8_t buffer[300];
      size_t got = 0;
      ASSERT_EQ(platform::common::readConsoleDevice(buffer, sizeof buffer, got), 0) << c.name;
      if (got == 0) break;
      read.append(reinterpret_cast<const char*>(buffer), got);
    }
    EXPECT_EQ(read, c.read) << c.name;
    common::closeConsoleDevice();
    // The rows typed into come in above the program's line, which moves down and stays whole.
    std::vector<std::string> shown;
    for (uint8_t row = 2; row < common::programLineTop(); ++row) shown.push_back(terminalRowText(row));
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(terminalRowText(common::programLineTop()), "Reading C:\\CON file...    % complete") << c.name;
  }
}

}  // namespace
