// The main job as whole runs: a tagline drawn from the tag file and appended to the message file.
#include <functional>

#include "tests/runs/run_fixture.h"

namespace runs {
namespace {

// Builds every path on C:\WORK, so the default message file MSGTMP and the tag file both resolve
// in the current directory. withMessage = false leaves MSGTMP out, which is not the same as an
// empty one: an empty file gets a tagline, a missing one stops the run.
class InsertionRun : public RunTest {
 protected:
  // A fresh machine with the tag file and the message file in C:\WORK, the current directory.
  static void machine(const std::vector<std::string>& tags, const std::string& message = "",
                      bool withMessage = true) {
    // The reset has to come before the files are written. It also has to bring back DOS text,
    // because the loops below switch to Unix text for one pass and count on machine() alone for
    // the next DOS pass.
    host::reset();
    host::writeFile("C:\\WORK\\MORBEL.TAG", records(tags));
    if (withMessage) host::writeFile("C:\\WORK\\MSGTMP", message);
    host::setCurrentDirectory("C:\\WORK");
  }
};

// Pins a whole successful run with no switches: the old text stays byte for byte, the new line
// follows it, the tag file is only read, and no bell, key wait, hidden cursor or open handle is
// left behind.
TEST_F(InsertionRun, DefaultMessageFileAndScreen) {
  machine({"Tagline"}, crlf({"Hello there,", "", "-- Ann"}));
  EXPECT_EQ(host::runProgram(""), 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"", "Adding a tagline to C:\\WORK\\MSGTMP file", ""}));
  EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), crlf({"Hello there,", "", "-- Ann", prefix + "Tagline"}));
  EXPECT_EQ(host::fileBytes("C:\\WORK\\MORBEL.TAG"), record("Tagline"));
  EXPECT_EQ(host::standardOutput(), "");
  EXPECT_EQ(host::handlesLeftOpen(), 0u);
  EXPECT_FALSE(host::cursorHidden());
  EXPECT_EQ(host::bellCount(), 0u);
  EXPECT_TRUE(host::keyWaits().empty());
}

TEST_F(InsertionRun, BannerIsBrightAndEverythingAfterItIsNot) {
  machine({"Tagline"});
  host::prepareScreen(0x91, 0, 0);  // blinking blue on blue, as another program left it
  ASSERT_EQ(host::runProgram(""), 0);
  // The two row checks are assertions because the attribute checks below mean nothing unless the
  // banner and the message really stand on rows 1 and 3.
  ASSERT_EQ(host::rowText(1), banner);
  ASSERT_EQ(host::rowText(3), "Adding a tagline to C:\\WORK\\MSGTMP file");
  // From 91h, clearing bit 7 gives 11h, and setting the intensity bit 08h gives 19h for the
  // banner. The later text goes back to 11h, not to the blinking 91h.
  EXPECT_EQ(host::attributeAt(0, 1), 0x19);  // the blink bit taken off, intensity added
  EXPECT_EQ(host::attributeAt(0, 3), 0x11);
}

// Where the line goes and how the new lines end: in CR LF with DOS text; with Unix text as the
// file's last line end does, LF when it has none yet.
TEST_F(InsertionRun, WhereTheLineGoes) {
  const std::string line = prefix + "Tagline";
  const std::string a199(199, 'a');
  const std::string b300(300, 'b');
  // /B writes one line end before the tagline. After a finished line that makes an empty line;
  // after an unfinished "body" it only ends that line, and without /B the tagline is joined
  // straight onto "body". A Ctrl-Z near the end cuts the text there ("abc", Ctrl-Z, "efghij" keeps
  // "abc"), but one 301 bytes before the end of a 500-byte file stays and the line goes after it.
  // The split literal in the "abc" case keeps "ef" from being read as more hexadecimal digits of
  // \x1a.
  const struct {
    std::string content;
    std::string tail;
    std::string dos, unix;
  } cases[] = {
      {crlf({"body"}), "", crlf({"body", line}), crlf({"body", line})},
      {crlf({"body"}), "/B", crlf({"body", "", line}), crlf({"body", "", line})},
      {lf({"body"}), "", "body\n" + crlf({line}), lf({"body", line})},
      {lf({"body"}), "/b", "body\n" + crlf({"", line}), lf({"body", "", line})},
      {"body", "", "body" + crlf({line}), "body" + lf({line})},
      {"body", "/b", crlf({"body", line}), lf({"body", line})},
      {"Dear Ann,\r\nbody", "", "Dear Ann,\r\nbody" + crlf({line}), "Dear Ann,\r\nbody" + crlf({line})},
      {"Dear Ann,\nbody", "/B", "Dear Ann,\n" + crlf({"body", line}), lf({"Dear Ann,", "body", line})},
      {"", "", crlf({line}), lf({line})},
      {"", "/B", crlf({"", line}), lf({"", line})},
      {crlf({"x"}) + "\x1a", "", crlf({"x", line}), crlf({"x", line})},
      {lf({"x"}) + "\x1a", "", "x\n" + crlf({line}), lf({"x", line})},
      {"abc\x1a" "efghij", "", "abc" + crlf({line}), "abc" + lf({line})},
      {a199 + "\x1a" + b300, "", a199 + "\x1a" + b300 + crlf({line}), a199 + "\x1a" + b300 + lf({line})},
  };
  for (const auto& c : cases) {
    for (const bool unix : {false, true}) {
      machine({"Tagline"}, c.content);
      // Set after machine(), whose reset would otherwise undo it.
      if (unix) host::setTextConvention(platform::unixText);
      EXPECT_EQ(host::runProgram(c.tail), 0) << c.tail;
      EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), unix ? c.unix : c.dos)
          << c.content.substr(0, 20) << c.tail << unix;
    }
  }
}

// The relative lower-case name is resolved against C:\WORK and shown as a full upper-case path.
// MSGTMP exists as well, so its staying empty proves that /F replaces the default instead of
// adding to it.
TEST_F(InsertionRun, OtherMessageFile) {
  machine({"Tagline"});
  host::writeFile("C:\\NOTES\\LETTER.TXT", crlf({"Dear Bob,"}));
  EXPECT_EQ(host::runProgram("/f ..\\notes\\letter.txt /b"), 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"", "Adding a tagline to C:\\NOTES\\LETTER.TXT file", ""}));
  EXPECT_EQ(host::fileBytes("C:\\NOTES\\LETTER.TXT"), crlf({"Dear Bob,", "", prefix + "Tagline"}));
  EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), "");
}

TEST_F(InsertionRun, NamesFromMsginf) {
  const std::string tag = "@F @L is @N; @n again";
  const std::string annLee = "Ann Lee is Ann Lee; @n again";
  const struct {
    const char* info;  // nullptr: no msginf
    std::string dos, unix;
  } cases[] = {
      {nullptr, tag, tag},
      {"", tag, tag},
      {"only one line\r\n", tag, tag},
      {"first\nann lee\n", tag, annLee},  // with DOS text LF alone ends no line
      {"first\nann lee", tag, annLee},
      {"first\r\nann lee\nthird\n", "Ann Lee\nthird\n is Ann Lee\nthird\n; @n again", annLee},
      {"BBS\r\njohn smith\r\n", "John Smith is John Smith; @n again", "John Smith is John Smith; @n again"},
      {"BBS\r\nanne-marie dubois\r\nthird\r\n", "Anne-Marie Dubois is Anne-Marie Dubois; @n again",
       "Anne-Marie Dubois is Anne-Marie Dubois; @n again"},
      {"BBS\r\nrobin\r\n", " Robin is Robin; @n again", " Robin is Robin; @n again"},
      {"BBS\rjane roe\r", "Jane Roe is Jane Roe; @n again", "Jane Roe is Jane Roe; @n again"},
      // With Unix text, UTF-8 letters of every script change case too; DOS changes a to z only.
      {"BBS\r\nJOSÉ ÇAĞLAR-ÉLISE\r\n", "JosÉ ÇaĞlar-Élise is JosÉ ÇaĞlar-Élise; @n again",
       "José Çağlar-Élise is José Çağlar-Élise; @n again"},
      {"BBS\r\njosé çağlar-élise\r\n", "José çağlar-élise is José çağlar-élise; @n again",
       "José Çağlar-Élise is José Çağlar-Élise; @n again"},
      // A letter whose other case has fewer bytes: dotless i (2 bytes) becomes I.
      {"BBS\r\nımre nagy\r\n", "ımre Nagy is ımre Nagy; @n again", "Imre Nagy is Imre Nagy; @n again"},
      // Not UTF-8 (Latin-1 bytes): the ASCII rule alone, on both.
      {"BBS\r\nJOS\xC9 \xC7" "AGLAR\r\n", "Jos\xC9 \xC7" "aglar is Jos\xC9 \xC7" "aglar; @n again",
       "Jos\xC9 \xC7" "aglar is Jos\xC9 \xC7" "aglar; @n again"},
  };
  for (const auto& c : cases) {
    for (const bool unix : {false, true}) {
      machine({tag});
      if (unix) host::setTextConvention(platform::unixText);
      if (c.info != nullptr) host::writeFile("C:\\WORK\\MSGINF", c.info);
      EXPECT_EQ(host::runProgram(""), 0);
      EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), unix ? lf({prefix + c.unix}) : crlf({prefix + c.dos}))
          << (c.info ? c.info : "none") << unix;
    }
  }
}

// A read-only MSGINF is passed over just like one that cannot be opened, and the run still
// succeeds. The file does hold a usable name, so reading it by mistake would replace @N and fail
// the test.
TEST_F(InsertionRun, UnreadableMsginfCountsAsMissing) {
  for (const bool refused : {false, true}) {
    machine({"Hi @N"});
    host::writeFile("C:\\WORK\\MSGINF", crlf({"x", "ann"}));
    refused ? host::refuseOpening("C:\\WORK\\MSGINF") : host::setReadOnly("C:\\WORK\\MSGINF");
    EXPECT_EQ(host::runProgram(""), 0);
    EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), crlf({prefix + "Hi @N"})) << refused;
  }
}

// The name is filled in before the cut to 64 bytes. With Unix text the cut never splits a UTF-8
// character: one that straddles byte 64 goes; bytes of the PC character set are cut at 64.
TEST_F(InsertionRun, NameFilledInBeforeTheCutTo64) {
  const std::string name = "Abcdefghij Klmnopqrs";  // 20 bytes: record byte 44 on comes to byte 64
  auto after = [](size_t at, const std::string& bytes) {
    std::string tail = std::string(at, 'x') + bytes;
    return tail + std::string(62 - tail.size(), 'y');
  };
  const struct {
    std::string record;   // after "@N"
    size_t dos, unix;     // the bytes of the record's text that stay
  } cases[] = {
      {std::string(62, 'x'), 44, 44},
      {after(43, "\xC3\xA9"), 44, 43},          // é straddles byte 64
      {after(42, "\xE2\x82\xAC"), 44, 42},      // €
      {after(43, "\xE2\x82\xAC"), 44, 43},
      {after(41, "\xF0\x9F\x98\x80"), 44, 41},  // a four-byte character
      {after(42, "\xC3\xA9"), 44, 44},          // é ends at byte 64
      {after(43, "\x82\x82"), 44, 44},          // é é in the PC character set
      {after(44, "\x82"), 44, 44},
  };
  for (const auto& c : cases) {
    for (const bool unix : {false, true}) {
      machine({"@N" + c.record});
      if (unix) host::setTextConvention(platform::unixText);
      host::writeFile("C:\\WORK\\MSGINF", crlf({"", "abcdefghij klmnopqrs"}));
      EXPECT_EQ(host::runProgram(""), 0);
      const std::string line = prefix + name + c.record.substr(0, unix ? c.unix : c.dos);
      EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), unix ? lf({line}) : crlf({line})) << c.record.substr(40) << unix;
    }
  }
  // A letter of the name itself, its case changed first: "ÇAĞLAR" gives "Çağlar", ğ across byte 64.
  for (const bool unix : {false, true}) {
    machine({std::string(60, 'x') + "@N"});
    if (unix) host::setTextConvention(platform::unixText);
    host::writeFile("C:\\WORK\\MSGINF", crlf({"", "ÇAĞLAR"}));
    EXPECT_EQ(host::runProgram(""), 0);
    const std::string line = prefix + std::string(60, 'x') + (unix ? "Ça" : "Ça\xC4");
    EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), unix ? lf({line}) : crlf({line})) << unix;
  }
  // A letter of the name itself: "Zoë" with its ë across byte 64.
  for (const bool unix : {false, true}) {
    machine({std::string(61, 'x') + "@N"});
    if (unix) host::setTextConvention(platform::unixText);
    host::writeFile("C:\\WORK\\MSGINF", crlf({"", "zo\xC3\xAB"}));
    EXPECT_EQ(host::runProgram(""), 0);
    const std::string line = prefix + std::string(61, 'x') + (unix ? "Zo" : "Zo\xC3");
    EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), unix ? lf({line}) : crlf({line})) << unix;
  }
}

// The record drawn for a clock reading: the seed from the reading, one step of the generator,
// the high half of the new state modulo the count.
int drawnRecord(uint32_t hour, uint32_t minute, uint32_t second, uint32_t hundredths, uint32_t count) {
  // The parameters are 32-bit unsigned so that second << 24 and the multiplication below wrap
  // modulo 2^32 as the generator needs. The count must not be 0, because it is the divisor.
  const uint32_t seed = second << 24 | hundredths << 16 | hour << 8 | minute;
  return static_cast<int>(((seed * 0x08088405u + 1) >> 16) % count);
}

TEST_F(InsertionRun, ClockPicksTheRecord) {
  std::vector<std::string> tags;
  for (int i = 0; i < 100; ++i) tags.push_back("Record " + std::to_string(i));
  // The first two results are written out as numbers, which checks the program independently of
  // drawnRecord; the other two come from that function. For 07:05:03.01 the seed is 03010705h, the
  // next state F6CBB71Ah, and 63,179 mod 100 picks record 79.
  const struct {
    uint8_t hour, minute, second, hundredths;
    int expected;
  } cases[] = {
      {12, 34, 56, 78, 15},  // seed 384E0C22h, next state C8D7C4ABh, 51,415 mod 100
      {0, 0, 0, 0, 0},
      {23, 59, 59, 99, drawnRecord(23, 59, 59, 99, 100)},
      {7, 5, 3, 1, drawnRecord(7, 5, 3, 1, 100)},
  };
  for (const auto& c : cases) {
    machine(tags);
    // The clock is set after machine() and before the run, since the reading alone decides which
    // record is drawn.
    host::setTimeOfDay(c.hour, c.minute, c.second, c.hundredths);
    EXPECT_EQ(host::runProgram(""), 0);
    EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), crlf({prefix + "Record " + std::to_string(c.expected)}))
        << int{c.hour} << ":" << int{c.minute} << ":" << int{c.second} << "." << int{c.hundredths};
  }
}

TEST_F(InsertionRun, IncompleteLastRecordIsNeverDrawn) {
  // The empty tag file written here is replaced by one of 100 bytes: one whole record of 64 and 36
  // bytes left over. The count must be rounded down to 1, and any reading modulo 1 is record 0.
  machine({});
  host::writeFile("C:\\WORK\\MORBEL.TAG", record("Only one") + std::string(36, 'z'));
  host::setTimeOfDay(12, 34, 56, 78);  // would draw record 1 of 2
  EXPECT_EQ(host::runProgram(""), 0);
  EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), crlf({prefix + "Only one"}));
}

TEST_F(InsertionRun, TagFileFoundAlongPath) {
  host::addDrive('D');
  host::writeFile("D:\\TAGS\\MORBEL.TAG", record("From D"));
  host::writeFile("C:\\WORK\\MSGTMP", "");
  host::setCurrentDirectory("C:\\WORK");
  // The current directory has no tag file, so the search has to read PATH, which is not the first
  // variable, and go on past a directory that does not exist to one on another drive given in
  // lower case.
  host::setEnvironment({"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\NOWHERE;d:\\tags"});
  EXPECT_EQ(host::runProgram(""), 0);
  EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), crlf({prefix + "From D"}));
  // The tag file, spelt another way, is refused as the message file.
  EXPECT_EQ(host::runProgram("/F d:\\tags\\.\\morbel.tag"), 0);
  EXPECT_EQ(lines().back(), "");
  EXPECT_EQ(lines()[lines().size() - 2], "You can't use this filename.");
  // Covers both runs: the first only read the tag file, and the refused second one must not have
  // appended a tagline to it.
  EXPECT_EQ(host::fileBytes("D:\\TAGS\\MORBEL.TAG"), record("From D"));
}

// These stops are refusals, not failures: one message, one bell and status 0. A read-only or held
// file is reported just as a missing one is, and a directory is named with *.* after it.
// C:\TAGS\XMORBEL.TAG is refused although it is another, existing file, so the check goes by how
// the name ends and not by the full path.
TEST_F(InsertionRun, Stops) {
  const struct {
    const char* tail;
    std::string message;
    // The default lets the other cases leave this member out; only the /B case turns it off, to
    // make MSGTMP itself the missing file.
    bool withMessage = true;
  } cases[] = {
      {"/F missing", "Path or file not found: C:\\WORK\\MISSING"},
      {"/F ro.txt", "Path or file not found: C:\\WORK\\RO.TXT"},
      {"/F held.txt", "Path or file not found: C:\\WORK\\HELD.TXT"},
      {"/F ..\\nowhere\\x", "Path or file not found: C:\\NOWHERE\\X"},
      {"/F \\work", "Path or file not found: C:\\WORK\\*.*"},
      {"/F morbel.tag", "You can't use this filename."},
      {"/F c:\\tags\\xmorbel.tag", "You can't use this filename."},
      {"/B", "Path or file not found: C:\\WORK\\MSGTMP", false},
  };
  for (const auto& c : cases) {
    machine({"Tagline"}, "", c.withMessage);
    // These files are written again for each case because machine() starts from an empty host. All
    // of them exist even when a case does not name them, so the checks below also catch a write to
    // the wrong file.
    host::writeFile("C:\\WORK\\RO.TXT", "keep");
    host::setReadOnly("C:\\WORK\\RO.TXT");
    host::writeFile("C:\\WORK\\HELD.TXT", "keep");
    host::refuseOpening("C:\\WORK\\HELD.TXT");
    host::writeFile("C:\\TAGS\\XMORBEL.TAG", "keep");
    EXPECT_EQ(host::runProgram(c.tail), 0) << c.tail;
    EXPECT_EQ(lines(), (std::vector<std::string>{"", c.message, ""})) << c.tail;
    EXPECT_EQ(host::bellCount(), 1u) << c.tail;
    EXPECT_EQ(host::fileBytes("C:\\WORK\\MORBEL.TAG"), record("Tagline")) << c.tail;
    EXPECT_EQ(host::fileBytes("C:\\WORK\\RO.TXT"), "keep");
    EXPECT_EQ(host::fileBytes("C:\\TAGS\\XMORBEL.TAG"), "keep");
    EXPECT_EQ(host::handlesLeftOpen(), 0u) << c.tail;
  }
}

// The tag file is looked for before any switch is acted on, so import, export and even /H end with
// the same message. It shows the bare name, as no directory was found to put before it, and
// neither MORBEL.TAG nor OUT.TXT may be created on the way.
TEST_F(InsertionRun, NoTagFileStopsWhateverTheCommandLine) {
  for (const char* tail : {"", "/A SRC.TXT", "/C OUT.TXT", "/H"}) {
    host::reset();
    host::writeFile("C:\\MSGTMP", "");
    host::writeFile("C:\\SRC.TXT", crlf({"x"}));
    host::setEnvironment({"PATH=C:\\;C:\\NOWHERE"});
    EXPECT_EQ(host::runProgram(tail), 0) << tail;
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "Path or file not found: MORBEL.TAG", ""})) << tail;
    EXPECT_FALSE(host::fileExists("C:\\MORBEL.TAG"));
    EXPECT_FALSE(host::fileExists("C:\\OUT.TXT"));
    EXPECT_EQ(host::fileBytes("C:\\MSGTMP"), "");
  }
}

TEST_F(InsertionRun, FailuresEndWithTheReportAndLeaveTheMessageAlone) {
  // 300 bytes with no line end after the last, so whatever gets written is joined directly to the
  // x's and shows up in an exact comparison.
  const std::string body = crlf({"Dear Ann,"}) + std::string(289, 'x');
  const std::string line = crlf({prefix + "Tagline"});
  // Each fault changes the fresh machine just before the run. Files of 0 and 63 bytes both hold no
  // whole record and end with 100; a tag file that is held or read-only ends with 5. With 10 bytes
  // free, the first 10 bytes of the new line are written before the run ends with 101.
  const struct {
    const char* what;
    std::function<void()> fault;
    int code;
    std::string message;
  } cases[] = {
      {"empty tag file", [] { host::writeFile("C:\\WORK\\MORBEL.TAG", ""); }, 100, body},
      {"63-byte tag file", [] { host::writeFile("C:\\WORK\\MORBEL.TAG", std::string(63, 'x')); }, 100, body},
      {"tag file held", [] { host::refuseOpening("C:\\WORK\\MORBEL.TAG"); }, 5, body},
      {"read-only tag file", [] { host::setReadOnly("C:\\WORK\\MORBEL.TAG"); }, 5, body},
      // What reached the message file stays there.
      {"full disk", [] { host::setFreeSpace('C', 10); }, 101, body + line.substr(0, 10)},
  };
  for (const auto& c : cases) {
    machine({"Tagline"}, body);
    // Must follow machine(), which would write the tag file anew and wipe out the fault.
    c.fault();
    EXPECT_EQ(host::runProgram(""), c.code) << c.what;
    EXPECT_TRUE(reportsFailure(c.code)) << c.what << ": " << host::standardOutput();
    // The message is already on the screen in every case, so these failures come after the files
    // have been found and announced, unlike the refusals in Stops, which never get that far.
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "Adding a tagline to C:\\WORK\\MSGTMP file", ""})) << c.what;
    EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), c.message) << c.what;
    EXPECT_TRUE(host::cursorHidden()) << c.what;  // the failure stop does not show it again
  }
}

}  // namespace
}  // namespace runs
