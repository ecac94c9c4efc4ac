// The export (/C) as whole runs: the overwrite prompt, the lines written, the percentage field
// and the count, and the ways a run ends early.
#include "tests/runs/run_fixture.h"

namespace runs {
namespace {

const std::string overwritePrompt = "C:\\OUT.TXT already exist. Overwrite (y/n)? ";

class ExportRun : public RunTest {
 protected:
  // A fresh machine with the tag file in C:\, the current directory.
  static void machine(const std::string& tag = records({"one", "two", "three"})) {
    host::reset();
    host::writeFile("C:\\MORBEL.TAG", tag);
  }
};

// The lines of the new file end in CR LF with DOS text, in LF with Unix text.
TEST_F(ExportRun, ScreenAndTarget) {
  for (const bool unix : {false, true}) {
    machine();
    if (unix) host::setTextConvention(platform::unixText);
    EXPECT_EQ(host::runProgram("/C out.txt"), 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "Creating C:\\OUT.TXT file... 100% complete", "", summary(3), ""}));
    const std::vector<std::string> texts = {"one", "two", "three"};
    EXPECT_EQ(host::fileBytes("C:\\OUT.TXT"), unix ? lf(texts) : crlf(texts));
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), records(texts));
    EXPECT_TRUE(host::keyWaits().empty());
    EXPECT_EQ(host::handlesLeftOpen(), 0u);
    EXPECT_FALSE(host::cursorHidden());
  }
}

TEST_F(ExportRun, RecordsBecomeLinesWithoutTrailingSpaces) {
  const std::vector<std::string> texts = {std::string(64, ' '), "  lead", "tab\t", std::string("nul\0", 4),
                                          "cr\rlf\nz\x1a", std::string(64, 'x'), "end  \t "};
  machine(records(texts));
  EXPECT_EQ(host::runProgram("/C OUT.TXT"), 0);
  EXPECT_EQ(host::fileBytes("C:\\OUT.TXT"), crlf({"", "  lead", "tab\t", std::string("nul\0", 4), "cr\rlf\nz\x1a",
                                                  std::string(64, 'x'), "end  \t"}));
}

TEST_F(ExportRun, ShortTagFiles) {
  const struct {
    std::string tag;
    std::vector<std::string> lines;
    const char* figure;
  } cases[] = {
      {"", {}, "   "},
      {std::string(63, 'x'), {}, "   "},
      {record("whole") + std::string(36, 'y'), {"whole"}, "100"},
  };
  for (const auto& c : cases) {
    machine(c.tag);
    EXPECT_EQ(host::runProgram("/C OUT.TXT"), 0);
    EXPECT_EQ(host::fileBytes("C:\\OUT.TXT"), crlf(c.lines));
    EXPECT_EQ(lines(), (std::vector<std::string>{"", std::string("Creating C:\\OUT.TXT file... ") + c.figure + "% complete",
                                                 "", summary(static_cast<int>(c.lines.size())), ""}));
  }
}

TEST_F(ExportRun, OverwritePrompt) {
  const struct {
    std::vector<std::pair<uint8_t, uint8_t>> keys;
    char echoed;
    size_t waits;
  } cases[] = {
      {{{'x', 0x2D}, {'N', 0x31}}, 'N', 2},  // keys other than Y and N are passed over
      {{{'\r', 0x1C}, {'n', 0x31}}, 'N', 2},
      {{{'y', 0x15}}, 'Y', 1},
      {{{0, 0x3B}, {'Y', 0x15}}, 'Y', 2},  // F1: its scan code follows without a wait
  };
  for (const auto& c : cases) {
    machine();
    host::writeFile("C:\\OUT.TXT", "precious");
    for (const auto& [character, scanCode] : c.keys) host::pressKey(character, scanCode);
    EXPECT_EQ(host::runProgram("/C OUT.TXT"), 0);
    const std::vector<std::string> screen = lines();
    ASSERT_GE(screen.size(), 3u);
    EXPECT_EQ(screen[1], overwritePrompt + c.echoed);
    // The prompt and its one bell come before the wait.
    ASSERT_EQ(host::keyWaits().size(), c.waits) << c.echoed;
    EXPECT_EQ(host::keyWaits()[0].textBeforeCursor, overwritePrompt);
    EXPECT_TRUE(host::keyWaits()[0].shown);
    EXPECT_EQ(host::keyWaits()[0].bells, 1u);
    EXPECT_EQ(host::bellCount(), 1u);
    EXPECT_EQ(host::handlesLeftOpen(), 0u);
    if (c.echoed == 'N') {
      EXPECT_EQ(std::vector<std::string>(screen.begin() + 2, screen.end()), std::vector<std::string>{""});
      EXPECT_EQ(host::fileBytes("C:\\OUT.TXT"), "precious");
    } else {
      EXPECT_EQ(screen[3], "Creating C:\\OUT.TXT file... 100% complete");
      EXPECT_EQ(host::fileBytes("C:\\OUT.TXT"), crlf({"one", "two", "three"}));
    }
  }
}

TEST_F(ExportRun, CtrlBreakAtTheOverwritePrompt) {
  machine();
  host::writeFile("C:\\OUT.TXT", "precious");
  host::typeKeys("x");
  host::pressCtrlBreak();
  EXPECT_EQ(host::runProgram("/C OUT.TXT"), 255);
  EXPECT_EQ(lines(), (std::vector<std::string>{"", overwritePrompt + "^C", ""}));
  EXPECT_EQ(host::fileBytes("C:\\OUT.TXT"), "precious");
  EXPECT_EQ(host::standardOutput(), "");
}

TEST_F(ExportRun, Refusals) {
  const struct {
    const char* tail;
    std::string message;
  } cases[] = {
      {"/C \\nodir\\x.txt", "Path or file not found: C:\\NODIR\\X.TXT"},
      {"/C \\work", "Path or file not found: C:\\WORK\\*.*"},
      {"/C c:", "Path or file not found: C:\\WORK\\*.*"},
      {"/C morbel.tag", "You can't use this filename."},
      {"/C ..\\Morbel.Tag", "You can't use this filename."},
      {"/C \\tags\\xmorbel.tag", "Path or file not found: C:\\TAGS\\XMORBEL.TAG"},
  };
  for (const auto& c : cases) {
    host::reset();
    host::writeFile("C:\\WORK\\MORBEL.TAG", record("one"));
    host::setCurrentDirectory("C:\\WORK");
    host::typeKeys("y");
    EXPECT_EQ(host::runProgram(c.tail), 0) << c.tail;
    EXPECT_EQ(lines(), (std::vector<std::string>{"", c.message, ""})) << c.tail;
    EXPECT_EQ(host::fileBytes("C:\\WORK\\MORBEL.TAG"), record("one"));
  }
}

// The two failures are found by two checks of the export, and each report names its own.
TEST_F(ExportRun, ReadOnlyTargetOrTagFileFailsWith5AtChecksOfTheirOwn) {
  machine();
  host::writeFile("C:\\RO.TXT", "keep");
  host::setReadOnly("C:\\RO.TXT");
  host::typeKeys("y");
  EXPECT_EQ(host::runProgram("/C RO.TXT"), 5);  // not asked about: it does not count as there
  EXPECT_TRUE(reportsFailure(5)) << host::standardOutput();
  const std::string targetReport = host::standardOutput();
  EXPECT_TRUE(host::keyWaits().empty());
  EXPECT_EQ(host::fileBytes("C:\\RO.TXT"), "keep");

  machine();
  host::setReadOnly("C:\\MORBEL.TAG");
  EXPECT_EQ(host::runProgram("/C NEW.TXT"), 5);
  EXPECT_TRUE(reportsFailure(5)) << host::standardOutput();
  EXPECT_FALSE(host::fileExists("C:\\NEW.TXT"));
  EXPECT_NE(host::standardOutput(), targetReport);
}

TEST_F(ExportRun, FullDiskKeepsItsWholeBlocks) {
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.push_back("tagline number " + std::to_string(i) + std::string(40, '.'));
  machine(records(texts));
  host::setFreeSpace('C', 3 * 128 + 50);
  EXPECT_EQ(host::runProgram("/C OUT.TXT"), 101);
  EXPECT_TRUE(reportsFailure(101)) << host::standardOutput();
  EXPECT_EQ(host::fileBytes("C:\\OUT.TXT"), crlf(texts).substr(0, 3 * 128 + 50));
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), records(texts));
}

TEST_F(ExportRun, NulAndConTargetsAreThereAlready) {
  for (const bool unix : {false, true}) {
    for (const char* target : {"NUL", "con"}) {
      machine();
      if (unix) host::setTextConvention(platform::unixText);
      host::typeKeys("y");
      EXPECT_EQ(host::runProgram(std::string("/C ") + target), 0) << target;
      const std::string name = std::string("C:\\") + target;
      EXPECT_EQ(lines()[1], std::string("C:\\") + (target[0] == 'N' ? "NUL" : "CON") +
                                " already exist. Overwrite (y/n)? Y");
      EXPECT_EQ(lines()[lines().size() - 2], summary(3)) << target;
    }
    // The console target's lines show in rows of their own on CON's terminal, whichever line
    // end the text convention gives them; the figure's line stays as the export draws it.
    EXPECT_EQ(lines()[3], "Creating C:\\CON file... 100% complete") << unix;
    const std::vector<std::string> shown = {host::terminalRowText(0), host::terminalRowText(1),
                                            host::terminalRowText(2), host::terminalRowText(3)};
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three", ""})) << unix;
  }
}

// Every record without a byte that ends a line or the text comes back: CR and Ctrl-Z on DOS,
// and LF too with Unix text.
TEST_F(ExportRun, ExportThenImportGivesTheTagFileBack) {
  for (const bool unix : {false, true}) {
    std::vector<std::string> texts;
    for (int b = 1; b < 0x100; ++b) {
      if (b != 0x0D && b != 0x1A && !(unix && b == 0x0A)) texts.push_back(std::string(3, static_cast<char>(b)) + "  x");
    }
    for (const std::string& text : {std::string(), std::string(" lead"), std::string("nul\0mid", 7),
                                    std::string("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"), std::string(64, 'x')}) {
      texts.push_back(text);
    }
    if (!unix) texts.push_back("lf\ninside");
    machine(records(texts));
    if (unix) host::setTextConvention(platform::unixText);
    ASSERT_EQ(host::runProgram("/C ALL.TXT"), 0);
    host::typeKeys("O");
    ASSERT_EQ(host::runProgram("/A ALL.TXT"), 0);
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), records(texts)) << unix;
  }
}

}  // namespace
}  // namespace runs
