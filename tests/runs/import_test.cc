// The import (/A) as whole runs: the prompt and its key, the records written, the percentage
// field and the count, and the ways a run ends early.
#include "tests/runs/run_fixture.h"

namespace runs {
namespace {

const std::string prompt = "Append or Overwrite C:\\MORBEL.TAG file (A/o)? ";

class ImportRun : public RunTest {
 protected:
  // A fresh machine with the tag file and the source in C:\, the current directory.
  static void machine(const std::string& source, const std::string& tag = record("Old one")) {
    host::reset();
    host::writeFile("C:\\MORBEL.TAG", tag);
    host::writeFile("C:\\SRC.TXT", source);
  }

  static std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) result.push_back("line " + std::to_string(i));
    return result;
  }
};

TEST_F(ImportRun, ScreenOfAnImportThatAsks) {
  machine(crlf(numberedLines(57)));
  host::typeKeys("o");
  EXPECT_EQ(host::runProgram("/A src.txt"), 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"", prompt + "O", "", "Reading C:\\SRC.TXT file... 100% complete",
                                               "", summary(57), ""}));
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), records(numberedLines(57)));
  // The prompt is on the screen, with the cursor showing, before the key is read.
  ASSERT_EQ(host::keyWaits().size(), 1u);
  EXPECT_EQ(host::keyWaits()[0].textBeforeCursor, prompt);
  EXPECT_TRUE(host::keyWaits()[0].shown);
  EXPECT_FALSE(host::keyWaits()[0].cursorHidden);
  EXPECT_EQ(host::keysLeft(), 0u);
  EXPECT_EQ(host::handlesLeftOpen(), 0u);
  EXPECT_FALSE(host::cursorHidden());
  EXPECT_EQ(host::fileBytes("C:\\SRC.TXT"), crlf(numberedLines(57)));
}

// The lines of LF, CR LF, CR and mixed sources, and the figure the field is left with: DOS text
// counts each line as its length and 2, Unix text the bytes read.
TEST_F(ImportRun, LinesAndFinalFigures) {
  struct Outcome {
    std::vector<std::string> records;
    const char* figure;  // the field as the run leaves it
  };
  const std::string x40(40, 'x');
  const std::string y40(40, 'y');
  const struct {
    std::string source;
    Outcome dos, unix;
  } cases[] = {
      {crlf({"", std::string(64, 'x'), std::string(65, 'y')}), {{"", std::string(64, 'x')}, "100"},
       {{"", std::string(64, 'x')}, "100"}},
      {"", {{}, "   "}, {{}, "100"}},  // read to its end: 100 where the figure counts bytes
      {"abc", {{"abc"}, "166"}, {{"abc"}, "100"}},
      {"a\r", {{"a"}, "150"}, {{"a"}, "100"}},
      {"a\rb\r", {{"a", "b"}, "150"}, {{"a", "b"}, "100"}},
      {"one\ntwo\r\n", {{"one\ntwo"}, "100"}, {{"one", "two"}, "100"}},
      {lf({x40, y40}), {{}, "102"}, {{x40, y40}, "100"}},
      {"a\n\nb\n", {{"a\n\nb\n"}, "140"}, {{"a", "", "b"}, "100"}},
      {"a\nb\r\nc\rd", {{"a\nb", "c", "d"}, "137"}, {{"a", "b", "c", "d"}, "100"}},
      {lf({"one", std::string(65, 'y'), "two"}), {{}, "102"}, {{"one", "two"}, "100"}},
      {crlf({"keep"}) + "\x1a" + crlf({"lost"}), {{"keep"}, " 46"}, {{"keep"}, "100"}},
      {std::string("\0\x1b[2J\tz  \r\n", 11), {{std::string("\0\x1b[2J\tz  ", 9)}, "100"},
       {{std::string("\0\x1b[2J\tz  ", 9)}, "100"}},
      {std::string(300, 'z') + "\r\nq\r\n", {{"q"}, " 85"}, {{"q"}, "100"}},
      {std::string(300, 'z') + "\nq\n", {{}, " 84"}, {{"q"}, "100"}},
  };
  for (const auto& c : cases) {
    for (const bool unix : {false, true}) {
      const Outcome& expected = unix ? c.unix : c.dos;
      machine(c.source);
      if (unix) host::setTextConvention(platform::unixText);
      host::typeKeys("O");
      EXPECT_EQ(host::runProgram("/A SRC.TXT"), 0);
      EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), records(expected.records)) << c.source.substr(0, 20) << unix;
      const std::vector<std::string> screen = lines();
      ASSERT_GE(screen.size(), 4u);
      EXPECT_EQ(screen[screen.size() - 4], std::string("Reading C:\\SRC.TXT file... ") + expected.figure + "% complete")
          << c.source.substr(0, 20) << unix;
      EXPECT_EQ(screen[screen.size() - 2], summary(static_cast<int>(expected.records.size())));
    }
  }
}

TEST_F(ImportRun, PromptKeys) {
  const struct {
    std::vector<std::pair<uint8_t, uint8_t>> keys;
    char echoed;
    bool kept;
  } cases[] = {
      {{{'o', 0x18}}, 'O', false}, {{{'O', 0x18}}, 'O', false}, {{{'A', 0x1E}}, 'A', true},
      {{{'a', 0x1E}}, 'A', true},  {{{'\r', 0x1C}}, 'A', true},  {{{0x1B, 0x01}}, 'A', true},
      {{{0, 0x48}}, 'A', true},  // an extended key (Up) is another key: its scan code is not read
      {{{'x', 0x2D}}, 'A', true},
  };
  for (const auto& c : cases) {
    machine(crlf({"new"}));
    for (const auto& [character, scanCode] : c.keys) host::pressKey(character, scanCode);
    EXPECT_EQ(host::runProgram("/A SRC.TXT"), 0);
    EXPECT_EQ(lines()[1], prompt + c.echoed);
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), (c.kept ? record("Old one") : "") + record("new")) << c.echoed;
    EXPECT_EQ(host::keyWaits().size(), 1u);
  }
}

// CON is read through the host as any device: its lines are typed on CON's terminal, with that
// terminal's line editing, and end at Ctrl-Z. The figure's line is the machine's own; every wait
// for a key of CON finds what the lines before it gave in the tag file.
TEST_F(ImportRun, FromTheConsoleDevice) {
  machine("");
  host::typeKeys("A");
  host::typeOnMemoryTerminal("first\rsecx\x7f" "ond\r" + std::string(65, 'z') + "\rthird\x1a");
  std::vector<std::string> tagAtWaits;
  host::whenTerminalWaitsForKey([&] { tagAtWaits.push_back(host::fileBytes("C:\\MORBEL.TAG")); });
  EXPECT_EQ(host::runProgram("/A CON"), 0);
  const std::string old = record("Old one");
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), old + records({"first", "second", "third"}));
  EXPECT_EQ(lines()[3], "Reading C:\\CON file...   0% complete");
  EXPECT_EQ(lines()[5], summary(3));
  const std::vector<std::string> shown = {host::terminalRowText(0), host::terminalRowText(1),
                                          host::terminalRowText(2), host::terminalRowText(3)};
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", std::string(65, 'z'), "third^Z"}));
  ASSERT_FALSE(tagAtWaits.empty());
  EXPECT_EQ(tagAtWaits.front(), old);
  EXPECT_EQ(tagAtWaits.back(), old + records({"first", "second"}));
}

TEST_F(ImportRun, AppendReplacesAnIncompleteRecord) {
  machine(crlf({"second"}), record("first") + std::string(36, 'j'));
  host::typeKeys("A");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 0);
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), record("first") + record("second"));
}

TEST_F(ImportRun, TagFileAlongPathIsNamedInThePrompt) {
  host::writeFile("C:\\TAGS\\MORBEL.TAG", record("Old one"));
  host::writeFile("C:\\WORK\\SRC.TXT", crlf({"new"}));
  host::setCurrentDirectory("C:\\WORK");
  host::setEnvironment({"PATH=C:\\TAGS"});
  host::typeKeys("a");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 0);
  EXPECT_EQ(lines()[1], "Append or Overwrite C:\\TAGS\\MORBEL.TAG file (A/o)? A");
  EXPECT_EQ(host::fileBytes("C:\\TAGS\\MORBEL.TAG"), record("Old one") + record("new"));
}

TEST_F(ImportRun, RefusalsChangeNothing) {
  const struct {
    const char* tail;
    std::string message;
  } cases[] = {
      {"/A missing.txt", "Path or file not found: C:\\MISSING.TXT"},
      {"/A ro.txt", "Path or file not found: C:\\RO.TXT"},
      {"/A held.txt", "Path or file not found: C:\\HELD.TXT"},
      {"/A \\work", "Path or file not found: C:\\WORK\\*.*"},
      {"/A morbel.tag", "You can't use this filename."},
      {"/A .\\MORBEL.TAG.", "You can't use this filename."},
  };
  for (const auto& c : cases) {
    machine(crlf({"x"}));
    host::makeDirectory("C:\\WORK");
    host::writeFile("C:\\RO.TXT", crlf({"x"}));
    host::setReadOnly("C:\\RO.TXT");
    host::writeFile("C:\\HELD.TXT", crlf({"x"}));
    host::refuseOpening("C:\\HELD.TXT");
    host::typeKeys("O");
    EXPECT_EQ(host::runProgram(c.tail), 0) << c.tail;
    EXPECT_EQ(lines(), (std::vector<std::string>{"", c.message, ""})) << c.tail;
    EXPECT_EQ(host::bellCount(), 1u) << c.tail;
    EXPECT_TRUE(host::keyWaits().empty()) << c.tail;
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), record("Old one")) << c.tail;
  }
}

TEST_F(ImportRun, ReadOnlyTagFileIsNotAskedAboutAndFailsWith5) {
  machine(crlf({"x"}));
  host::setReadOnly("C:\\MORBEL.TAG");
  host::typeKeys("A");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 5);
  EXPECT_TRUE(reportsFailure(5)) << host::standardOutput();
  EXPECT_TRUE(host::keyWaits().empty());
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), record("Old one"));
}

TEST_F(ImportRun, CtrlBreakAtThePrompt) {
  for (const bool queued : {false, true}) {
    machine(crlf({"x"}));
    if (queued) {
      host::pressCtrlBreak();
      host::typeKeys("O");  // thrown away with the break
    }
    EXPECT_EQ(host::runProgram("/A SRC.TXT"), 255) << queued;
    const std::vector<std::string> screen = lines();
    EXPECT_EQ(std::vector<std::string>(screen.end() - 2, screen.end()),
              (std::vector<std::string>{prompt + "^C", ""}))
        << queued;
    EXPECT_EQ(host::keysLeft(), 0u);
    EXPECT_EQ(host::standardOutput(), "");
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), record("Old one"));
  }
}

TEST_F(ImportRun, CtrlBreakDuringTheWorkKeepsTheRecordsWritten) {
  // 100 lines of 7 characters: the figure goes up by one for each line.
  std::vector<std::string> source;
  for (int i = 0; i < 100; ++i) source.push_back("line " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  machine(crlf(source));
  host::typeKeys("O");
  host::breakWhenShown(" 50% complete");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 255);
  // ^C goes where the cursor stands: after the figure, over "% ".
  EXPECT_EQ(lines()[lines().size() - 2], "Reading C:\\SRC.TXT file...  50^Ccomplete");
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"),
            records(std::vector<std::string>(source.begin(), source.begin() + 50)));
  EXPECT_TRUE(host::cursorHidden());
}

TEST_F(ImportRun, FullDiskKeepsEveryRecordWritten) {
  const std::vector<std::string> source = numberedLines(20);
  machine(crlf(source), records({"old one", "old two"}));
  host::setFreeSpace('C', 5 * 64 + 30);
  host::typeKeys("A");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 101);
  EXPECT_TRUE(reportsFailure(101)) << host::standardOutput();
  const std::string expected = records({"old one", "old two"}) + records(source);
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), expected.substr(0, 7 * 64 + 30));
  EXPECT_EQ(lines()[3].substr(0, 27), "Reading C:\\SRC.TXT file... ");
  EXPECT_EQ(host::fileBytes("C:\\SRC.TXT"), crlf(source));
}

TEST_F(ImportRun, NulSource) {
  machine("");
  host::typeKeys("O");
  EXPECT_EQ(host::runProgram("/A NUL"), 0);
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), "");
  EXPECT_EQ(lines()[3], "Reading C:\\NUL file...    % complete");
  EXPECT_EQ(lines()[5], summary(0));
}

// Runs one after another in one process, each after an end that leaves state behind: a key's
// scan code not read, a failure stop, a break stop. Each run must start as a fresh process.
TEST_F(ImportRun, RunsInOneProcessStartClean) {
  machine(crlf({"new"}));
  host::pressKey(0, 0x48);  // answered with Up: its scan code is left unread
  ASSERT_EQ(host::runProgram("/A SRC.TXT"), 0);
  ASSERT_EQ(host::fileBytes("C:\\MORBEL.TAG"), records({"Old one", "new"}));

  host::typeKeys("O");  // a scan code left over would answer instead
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 0);
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), record("new"));

  host::setFreeSpace('C', 0);
  host::typeKeys("A");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 101);

  host::setFreeSpace('C', 1000);
  host::typeKeys("A");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 0);
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), records({"new", "new"}));
  EXPECT_EQ(host::standardOutput(), "");

  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 255);  // no key: a break at the prompt

  host::typeKeys("O");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 0);
  EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), record("new"));
  EXPECT_EQ(lines(), (std::vector<std::string>{"", prompt + "O", "", "Reading C:\\SRC.TXT file... 100% complete",
                                               "", summary(1), ""}));
}

}  // namespace
}  // namespace runs
