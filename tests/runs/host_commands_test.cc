// The host commands as whole runs on the in-memory host: what each writes to standard output,
// the screen and the tag file, and how the run ends.
#include "tests/runs/run_fixture.h"

namespace runs {
namespace {

// Each test sets up the in-memory host, runs one command line with host::runProgram, and then
// compares exit status, output, screen and file bytes. Both helpers are static and keep nothing:
// what passes from one run to the next lives in the host alone.
class HostCommandRun : public RunTest {
 protected:
  // A fresh machine with Unix text and the tag file in C:\, the current directory.
  static void machine(const std::string& tag) {
    // The reset comes first so that the convention and the tag file are set on the fresh machine.
    // Other files, variables and keys are for the test to add after this call.
    host::reset();
    host::setTextConvention(platform::unixText);
    host::writeFile("C:\\MORBEL.TAG", tag);
  }

  // True when nothing at all was written on the screen.
  static bool screenUntouched() {
    // Empty lines are passed over, so a screen of blank lines counts as untouched too.
    for (const std::string& line : host::transcript()) {
      if (!line.empty()) return false;
    }
    return true;
  }
};

TEST_F(HostCommandRun, PrintWritesTheFilledInLineToStandardOutputAlone) {
  machine(record("Hello @F, from @L"));
  // The name comes from the second line: "john smith" fills @F with John and @L with Smith, each
  // given its capital. The "x" of the first line does not show in the output.
  host::writeFile("C:\\MSGINF", "x\r\njohn smith\r\n");
  host::writeFile("C:\\MSGTMP", "text\n");
  EXPECT_EQ(host::runProgram("/P"), 0);
  EXPECT_EQ(host::standardOutput(), prefix + "Hello John, from Smith\n");
  EXPECT_TRUE(screenUntouched());
  // /P leaves MSGTMP as it was, unlike the run without a command, which adds the tagline there
  // (see TheTagFileThatMorbelTagNames).
  EXPECT_EQ(host::fileBytes("C:\\MSGTMP"), "text\n");
  EXPECT_EQ(host::handlesLeftOpen(), 0u);
}

TEST_F(HostCommandRun, HelpAndVersionNeedNoTagFile) {
  // machine() is not used here because it would write a tag file, and these runs must succeed
  // without one.
  host::reset();
  host::setTextConvention(platform::unixText);
  EXPECT_EQ(host::runProgram("--version"), 0);
  EXPECT_EQ(host::standardOutput(), "morbel 1.30\n");
  EXPECT_EQ(host::runProgram("--help"), 0);
  const std::string& help = host::standardOutput();
  // rfind with position 0 can match only at the very start, so this is a starts-with test. It also
  // shows that the version line of the run before is no longer in the output.
  EXPECT_EQ(help.rfind("Usage: morbel [/F FILE] [/B]", 0), 0u) << help;
  for (const char* command : {"/A FILE [/O | /N]", "/C FILE [/Y | /N]", "/P ", "/S [TEXT]", "/T FILE", "/U ",
                              "/D N", "/K FILE", "MORBEL_TAG"}) {
    EXPECT_NE(help.find(command), std::string::npos) << command;
  }
  EXPECT_TRUE(screenUntouched());
  // The help screen still needs the tag file.
  EXPECT_EQ(host::runProgram("/H"), 0);
  // The message goes to the screen between two empty lines, and the run still ends with status 0.
  EXPECT_EQ(lines(), (std::vector<std::string>{"", "Path or file not found: MORBEL.TAG", ""}));
}

// Letters of every script, in any case, where the text is UTF-8; ASCII letters alone in DOS text.
TEST_F(HostCommandRun, SearchIgnoresCaseInEveryScript) {
  // Record 5 begins with two bytes that are not valid UTF-8, and its ASCII letters must still be
  // found. Record 6 fills all 64 bytes, so 65 letters q can match nowhere.
  const std::string tag = records({"Coffee first", "CAFÉ au lait", "kaffee", "José ÇAĞLAR-Élise", "\x80\x81 ABC",
                                   std::string(64, 'q')});
  // The output gives each match as its number from 1, a colon and the text, in file order. Status
  // is 1 when nothing matches; /S without a text lists every record with status 0. Spaces in the
  // text count: "ee f" finds "Coffee first", but with two spaces it finds nothing.
  const struct {
    bool unix;
    std::string tail;
    std::string out;
    int status;
  } cases[] = {
      {true, "/S coffee", "1:Coffee first\n", 0},
      {true, "/S café", "2:CAFÉ au lait\n", 0},
      {true, "/S çağlar-é", "4:José ÇAĞLAR-Élise\n", 0},
      {true, "/S JOSÉ", "4:José ÇAĞLAR-Élise\n", 0},
      {true, "/S abc", "5:\x80\x81 ABC\n", 0},
      {true, "/S FEE", "1:Coffee first\n3:kaffee\n", 0},
      {true, "/S ee f", "1:Coffee first\n", 0},
      {true, "/S ee  f", "", 1},
      {true, "/S QQQQ", "6:" + std::string(64, 'q') + "\n", 0},
      {true, "/S " + std::string(65, 'q'), "", 1},
      {true, "/S tea", "", 1},
      {true, "/S", "1:Coffee first\n2:CAFÉ au lait\n3:kaffee\n4:José ÇAĞLAR-Élise\n5:\x80\x81 ABC\n6:" +
                        std::string(64, 'q') + "\n", 0},
      {false, "/S café", "", 1},
      {false, "/S CAF\xC3\x89", "2:CAFÉ au lait\r\n", 0},
      {false, "/S COFFEE", "1:Coffee first\r\n", 0},
  };
  for (const auto& c : cases) {
    machine(tag);
    // This must follow machine(), which sets Unix text each time. In DOS text é (C3 A9) and É (C3
    // 89) are different bytes that are not folded, so "café" misses record 2 while the exact bytes
    // of CAFÉ find it; lines then end in CR LF.
    if (!c.unix) host::setTextConvention(platform::dosText);
    EXPECT_EQ(host::runProgram(c.tail), c.status) << c.tail;
    EXPECT_EQ(host::standardOutput(), c.out) << c.tail;
    EXPECT_TRUE(screenUntouched()) << c.tail;
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), tag);
  }
  // The search reads under a shared lock, as the export does.
  ASSERT_FALSE(host::locksTaken().empty());
  EXPECT_FALSE(host::locksTaken().back().exclusive);
}

// The records are searched many at a time (1,023 a piece, two to a test): a match never spans two
// records or takes a record's trailing spaces, the numbers go on across the pieces read, and the
// record left over from the pairs (the last of 2,101) is searched too.
TEST_F(HostCommandRun, SearchKeepsToEachRecordAndCountsOn) {
  // 2,101 is 2 × 1,023 + 55, so the file takes two full pieces and a short one, and the count is
  // odd.
  std::vector<std::string> texts(2101, "filler");
  // 62 letters and "xy" fill the 64 bytes with no padding, so the "z" that opens the next record
  // follows directly. A search running over the boundary would find "xyz" here.
  texts[0] = std::string(62, 'a') + "xy";
  texts[1] = "z and more";
  // Index 1023 is the first record of the second piece. It must be reported as 1024, not as 1.
  texts[1023] = "Needle in the second piece";
  texts[2100] = "the last NEEDLE";
  machine(records(texts));
  const struct {
    const char* tail;
    std::string out;
    int status;
  } cases[] = {
      {"/S xyz", "", 1},
      {"/S xy", "1:" + texts[0] + "\n", 0},
      {"/S xy z", "", 1},
      {"/S d more", "2:z and more\n", 0},
      {"/S needle", "1024:Needle in the second piece\n2101:the last NEEDLE\n", 0},
  };
  // The cases share one machine, since a search leaves the tag file as it was.
  for (const auto& c : cases) {
    EXPECT_EQ(host::runProgram(c.tail), c.status) << c.tail;
    EXPECT_EQ(host::standardOutput(), c.out) << c.tail;
  }
}

TEST_F(HostCommandRun, TakeATaglineFromAMessage) {
  const std::string tooLong(65, 'z');
  // The tagline is the "... " line just before a tear or Origin line; with two such lines the
  // later one counts, and its trailing spaces go. It wins over a "MorBEL 1.30 - " line, which
  // serves when there is no other. A "... " line with no tear or Origin line after it is not
  // taken.
  const struct {
    const char* name;
    std::string message;
    std::string said;
    int status;
    bool added;
    // What follows the fixed words on the screen: the tagline, or the message file's name when
    // none was found.
    std::string tagline;
  } cases[] = {
      {"FidoNet", "Hi.\r\n\r\n... Old taglines never die\r\n--- GoldED+ 1.1.5\r\n * Origin: A BBS (2:123/4)\r\n",
       "Added to C:\\MORBEL.TAG: ", 0, true, "Old taglines never die"},
      {"origin only", "Hi\n... First\n... Second one  \n * Origin: x (1:2/3)\n", "Added to C:\\MORBEL.TAG: ", 0, true,
       "Second one"},
      {"tagged", "Hello\n\nMorBEL 1.30 - A morbel tagline\n", "Added to C:\\MORBEL.TAG: ", 0, true,
       "A morbel tagline"},
      {"tagged FidoNet", "MorBEL 1.30 - Not this\n... But this\n---\n", "Added to C:\\MORBEL.TAG: ", 0, true,
       "But this"},
      {"duplicate", "x\n... Kept already\n--- \n", "Already in C:\\MORBEL.TAG: ", 0, false, "Kept already"},
      {"65 bytes", "... " + tooLong + "\n---\n", "Too long for a tagline (65 bytes, at most 64): ", 1, false,
       tooLong},
      {"none", "Just text\n... no tear line follows\n", "No tagline in ", 1, false, "C:\\MSG.TXT"},
  };
  for (const auto& c : cases) {
    machine(record("Kept already"));
    host::writeFile("C:\\MSG.TXT", c.message);
    EXPECT_EQ(host::runProgram("/T msg.txt"), c.status) << c.name;
    // The message's one line, as many rows of the screen as it takes.
    std::string said;
    // Joining the rows undoes the wrapping and drops the empty rows. The longest case is 47
    // characters of words and 65 of tagline, 112 in all.
    for (const std::string& row : lines()) said += row;
    EXPECT_EQ(said, c.said + c.tagline) << c.name;
    // A new tagline goes after the records already there. A duplicate leaves the file alone but
    // still ends with status 0, while a tagline that is too long or missing gives 1.
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), record("Kept already") + (c.added ? record(c.tagline) : ""))
        << c.name;
    EXPECT_EQ(host::fileBytes("C:\\MSG.TXT"), c.message) << c.name;
    if (c.added) {
      EXPECT_TRUE(host::locksTaken().back().exclusive) << c.name;
    }
  }
}

TEST_F(HostCommandRun, DuplicatesGoTheFirstOfEachStays) {
  // Comparison is exact in case, unlike the search: "a" and "A" both stay. "a " goes as a copy of
  // "a", because trailing spaces are only the record's padding. The records left keep their order.
  const struct {
    // The "tail" cases end in an incomplete record. It is not counted; it stays when nothing is
    // removed and is gone once the file is shortened.
    std::string tag;
    std::string left;
    std::string said;
  } cases[] = {
      {records({"a", "b", "a", "c", "b", "a", "d"}), records({"a", "b", "c", "d"}),
       "3 duplicate taglines removed, 4 taglines kept."},
      {records({"a", "A", "a ", "b"}), records({"a", "A", "b"}), "1 duplicate taglines removed, 3 taglines kept."},
      {records({"x", "y"}) + "tail", records({"x", "y"}) + "tail", "0 duplicate taglines removed, 2 taglines kept."},
      {records({"x", "x"}) + "tail", records({"x"}), "1 duplicate taglines removed, 1 taglines kept."},
      {"", "", "0 duplicate taglines removed, 0 taglines kept."},
  };
  for (const auto& c : cases) {
    machine(c.tag);
    EXPECT_EQ(host::runProgram("/U"), 0);
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), c.left) << c.said;
    EXPECT_EQ(lines(), (std::vector<std::string>{"", c.said, ""}));
    EXPECT_EQ(host::handlesLeftOpen(), 0u);
  }
  EXPECT_TRUE(host::locksTaken().back().exclusive);
}

TEST_F(HostCommandRun, DeleteOneRecordAsTheSearchNumbersIt) {
  // Numbers run from 1, and the records after the deleted one move up. Number 4 of three is out of
  // range: status 1 and the file unchanged.
  const struct {
    const char* tail;
    std::string left;
    std::string said;
    int status;
  } cases[] = {
      {"/D 1", records({"two", "three"}), "Tagline number 1 deleted: one", 0},
      {"/D 2", records({"one", "three"}), "Tagline number 2 deleted: two", 0},
      {"/D 3", records({"one", "two"}), "Tagline number 3 deleted: three", 0},
      {"/D 4", records({"one", "two", "three"}), "There is no tagline number 4 in C:\\MORBEL.TAG.", 1},
  };
  for (const auto& c : cases) {
    // Each case needs the three records again, since the deletion before it changed the numbering.
    machine(records({"one", "two", "three"}));
    EXPECT_EQ(host::runProgram(c.tail), c.status) << c.tail;
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), c.left) << c.tail;
    EXPECT_EQ(lines(), (std::vector<std::string>{"", c.said, ""})) << c.tail;
  }
}

// Without a tag file yet (none found, or the one MORBEL_TAG names not made), the lines are
// checked on their own: a new user checks a file before the first import.
TEST_F(HostCommandRun, CheckListsWhatAnImportWouldLeaveOut) {
  // Six lines: only the first is free of any objection. The last repeats the second with trailing
  // spaces, which do not make it a different tagline.
  const std::string source = "Fine line\nAlready here\n" + std::string(70, 'x') + "\nbad \xFF byte\n" +
                             std::string(300, 'y') + "\nAlready here   \n";
  const std::string tooLong = "3: too long, 70 bytes: " + std::string(70, 'x') + "\n";
  const std::string notUtf8 = "4: not UTF-8: bad \xFF byte\n";
  // The line has 300 bytes, but only the first 255 are shown and its length is given as a lower
  // bound. It still counts as one line, so the next is number 6.
  const std::string longest = "5: too long, 255 or more bytes: " + std::string(255, 'y') + "\n";
  const std::string alone = tooLong + notUtf8 + longest;
  const std::string tag = records({"Already here", "Other"});
  const struct {
    const char* name;
    bool tagFile;
    const char* variable;
    std::string source;
    std::string out;
    int status;
  } cases[] = {
      {"every kind", true, nullptr, source,
       "2: already in the tag file: Already here\n" + alone + "6: already in the tag file: Already here   \n", 1},
      {"all new", true, nullptr, "All new\n\n", "", 0},
      {"no tag file", false, nullptr, source, alone, 1},
      {"no tag file, all fine", false, nullptr, "Already here\nAll new\n", "", 0},
      {"MORBEL_TAG names a file not made", true, "MORBEL_TAG=\\SETS\\NEW.TAG", source, alone, 1},
  };
  for (const auto& c : cases) {
    host::reset();
    host::setTextConvention(platform::unixText);
    if (c.tagFile) host::writeFile("C:\\MORBEL.TAG", tag);
    // The directory must exist, so that the name in MORBEL_TAG lacks only its file. A missing
    // directory would stop the run instead.
    host::makeDirectory("C:\\SETS");
    // The variable goes before the tag file in the current directory: in the last case
    // C:\MORBEL.TAG holds "Already here", yet that line is not reported.
    if (c.variable != nullptr) host::setEnvironment({c.variable});
    host::writeFile("C:\\NEW.TXT", c.source);
    EXPECT_EQ(host::runProgram("/K new.txt"), c.status) << c.name;
    EXPECT_EQ(host::standardOutput(), c.out) << c.name;
    EXPECT_TRUE(screenUntouched()) << c.name;
    EXPECT_EQ(host::fileExists("C:\\MORBEL.TAG"), c.tagFile) << c.name;
    if (c.tagFile) {
      EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), tag) << c.name;
    }
    // The check only reads, so it must not make the file that the variable names.
    EXPECT_FALSE(host::fileExists("C:\\SETS\\NEW.TAG")) << c.name;
    EXPECT_EQ(host::handlesLeftOpen(), 0u) << c.name;
  }
}

TEST_F(HostCommandRun, TheTagFileThatMorbelTagNames) {
  // Both places hold a tag file with a different text, so the output tells which one was used.
  machine(record("here"));
  host::writeFile("C:\\OTHER\\WORK.TAG", record("there"));
  host::setEnvironment({"MORBEL_TAG=C:\\OTHER\\WORK.TAG"});
  EXPECT_EQ(host::runProgram("/P"), 0);
  EXPECT_EQ(host::standardOutput(), prefix + "there\n");
  host::writeFile("C:\\MSGTMP", "");
  // Without a command the tagline goes into MSGTMP, not to standard output.
  EXPECT_EQ(host::runProgram(""), 0);
  EXPECT_EQ(host::fileBytes("C:\\MSGTMP"), prefix + "there\n");
  // A name that cannot be the tag file stops every command with the variable and its value, and
  // with a bell, as a file not found does; a file not there is made by the import and /T, and /K
  // goes without it.
  const std::string missing = "MORBEL_TAG names a missing tag file: \\OTHER\\NEW.TAG";
  // The messages repeat the variable's value as it was given, with no drive added.
  const std::string noDirectory = "MORBEL_TAG names a tag file in a missing directory: \\NONE\\NEW.TAG";
  const std::string directory = "MORBEL_TAG names a directory, not a tag file: C:\\OTHER";
  const struct {
    const char* value;
    const char* tail;
    std::string said;  // the stop's line; empty for a run that goes on
  } cases[] = {
      {"\\OTHER\\NEW.TAG", "/S", missing},     {"\\OTHER\\NEW.TAG", "/P", missing},
      {"\\OTHER\\NEW.TAG", "", missing},       {"\\OTHER\\NEW.TAG", "/U", missing},
      {"\\OTHER\\NEW.TAG", "/C out.txt", missing},
      {"\\OTHER\\NEW.TAG", "/A src.txt", ""},  {"\\OTHER\\NEW.TAG", "/T msg.txt", ""},
      {"\\OTHER\\NEW.TAG", "/K src.txt", ""},
      {"\\NONE\\NEW.TAG", "/A src.txt", noDirectory}, {"\\NONE\\NEW.TAG", "/T msg.txt", noDirectory},
      {"\\NONE\\NEW.TAG", "/K src.txt", noDirectory}, {"\\NONE\\NEW.TAG", "/S", noDirectory},
      {"\\NONE\\NEW.TAG", "/D 1", noDirectory},       {"\\NONE\\NEW.TAG", "/H", noDirectory},
      {"C:\\OTHER", "/A src.txt", directory},         {"C:\\OTHER", "/K src.txt", directory},
      {"C:\\OTHER", "/P", directory},                 {"C:\\OTHER", "", directory},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.value) + " " + c.tail;
    machine(record("here"));
    // Writing this file also makes C:\OTHER exist, which the "missing file" and "directory" cases
    // depend on.
    host::writeFile("C:\\OTHER\\WORK.TAG", record("there"));
    host::writeFile("C:\\SRC.TXT", "new one\n");
    // The same tagline as in SRC.TXT, so that one check below serves both /A and /T.
    host::writeFile("C:\\MSG.TXT", "... new one\n---\n");
    host::writeFile("C:\\MSGTMP", "");
    host::setEnvironment({std::string("MORBEL_TAG=") + c.value});
    host::runProgram(c.tail);
    std::string last;  // the last line written on the screen
    for (const std::string& line : host::transcript()) {
      if (!line.empty()) last = line;
    }
    if (c.said.empty()) {
      // A run that goes on may write nothing on the screen, as /K does. The line is then empty and
      // passes.
      EXPECT_NE(last.rfind("MORBEL_TAG", 0), 0u) << what;
    } else {
      EXPECT_EQ(last, c.said) << what;
      EXPECT_EQ(host::bellCount(), 1u) << what;
      EXPECT_FALSE(host::fileExists("C:\\OUT.TXT")) << what;
      EXPECT_EQ(host::fileBytes("C:\\MSGTMP"), "") << what;
      EXPECT_EQ(host::standardOutput(), "") << what;
    }
    // The order of the two tests matters: tail[1] lies outside an empty tail, and the cases with
    // an empty tail all have a message, so they stop at the first test. A new case that goes on
    // needs a tail that is not empty.
    const bool made = c.said.empty() && c.tail[1] != 'K';
    EXPECT_EQ(host::fileExists("C:\\OTHER\\NEW.TAG"), made) << what;
    if (made) {
      EXPECT_EQ(host::fileBytes("C:\\OTHER\\NEW.TAG"), record("new one")) << what;
    }
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), record("here")) << what;
    EXPECT_EQ(host::fileBytes("C:\\OTHER\\WORK.TAG"), record("there")) << what;
  }
}

TEST_F(HostCommandRun, AnswersOnTheCommandLine) {
  // /N answers a different question in each command: for /A it appends, for /C it leaves the
  // existing target alone. Both still end with status 0. The switch may be in lower case, as /n
  // shows.
  const struct {
    const char* tail;
    std::string tag;
    std::string target;
  } cases[] = {
      {"/A src.txt /O", records({"new"}), "precious"},
      {"/A src.txt /n", records({"old", "new"}), "precious"},
      {"/C out.txt /Y", records({"old"}), "old\n"},
      {"/C out.txt /N", records({"old"}), "precious"},
  };
  for (const auto& c : cases) {
    machine(record("old"));
    host::writeFile("C:\\SRC.TXT", "new\n");
    host::writeFile("C:\\OUT.TXT", "precious");
    EXPECT_EQ(host::runProgram(c.tail), 0) << c.tail;
    // No key is typed in these runs, and the program must not even wait for one.
    EXPECT_TRUE(host::keyWaits().empty()) << c.tail;
    EXPECT_EQ(host::fileBytes("C:\\MORBEL.TAG"), c.tag) << c.tail;
    EXPECT_EQ(host::fileBytes("C:\\OUT.TXT"), c.target) << c.tail;
  }
}

TEST_F(HostCommandRun, ExportToStandardOutput) {
  machine(records({"one", "two"}));
  EXPECT_EQ(host::runProgram("/C -"), 0);
  EXPECT_EQ(host::standardOutput(), "one\ntwo\n");
  // The progress line and the count stay on the screen, so standard output carries the taglines
  // alone.
  EXPECT_EQ(lines(), (std::vector<std::string>{"", "Creating - file... 100% complete", "", summary(2), ""}));
  // The name "-" stands for standard output and must not become a file in the current directory.
  EXPECT_FALSE(host::fileExists("C:\\-"));
}

}  // namespace
}  // namespace runs
