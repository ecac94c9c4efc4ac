// Runs that share their files with other runs: the locks each run takes and when, what a run
// reads or writes when another run finished with the file while it waited, and a wait that
// Ctrl-Break ends.
#include <functional>

#include "tests/runs/run_fixture.h"

namespace runs {
namespace {

const std::string tagFile = "C:\\WORK\\MORBEL.TAG";
const std::string messageFile = "C:\\WORK\\MSGTMP";

class SharingRun : public RunTest {
 protected:
  // A fresh machine in C:\WORK: the tag file with two records, MSGTMP, a source of two lines and
  // an existing export target.
  static void machine() {
    host::reset();
    host::writeFile(tagFile, records({"Old one", "Old two"}));
    host::writeFile(messageFile, crlf({"body"}));
    host::writeFile("C:\\WORK\\SRC.TXT", crlf({"New one", "New two"}));
    host::writeFile("C:\\WORK\\OUT.TXT", "precious");
    host::setCurrentDirectory("C:\\WORK");
  }

  static void append(const std::string& path, const std::string& bytes) {
    host::writeFile(path, host::fileBytes(path) + bytes);
  }
};

struct Lock {
  std::string path;
  bool exclusive;
  size_t size;  // of the file when the lock was taken
};

TEST_F(SharingRun, EachRunLocksWhatItReadsOrWrites) {
  const size_t tagSize = 2 * 64;
  const size_t messageSize = 6;
  const struct {
    const char* tail;
    const char* keys;
    std::vector<Lock> locks;
  } cases[] = {
      {"", "", {{tagFile, false, tagSize}, {messageFile, true, messageSize}}},
      {"/F NUL", "", {{tagFile, false, tagSize}}},  // a device is not locked
      {"/C OUT.TXT", "y", {{tagFile, false, tagSize}}},
      {"/A SRC.TXT", "A", {{tagFile, true, tagSize}}},
      // An overwrite empties the tag file only once it holds the lock.
      {"/A SRC.TXT", "O", {{tagFile, true, tagSize}}},
      {"/H", "", {}},
  };
  for (const auto& c : cases) {
    machine();
    host::typeKeys(c.keys);
    EXPECT_EQ(host::runProgram(c.tail), 0) << c.tail;
    const std::vector<host::LockTaken>& taken = host::locksTaken();
    ASSERT_EQ(taken.size(), c.locks.size()) << c.tail << " " << c.keys;
    for (size_t i = 0; i < taken.size(); ++i) {
      EXPECT_EQ(taken[i].path, c.locks[i].path) << c.tail << " " << c.keys << " " << i;
      EXPECT_EQ(taken[i].exclusive, c.locks[i].exclusive) << c.tail << " " << c.keys << " " << i;
      EXPECT_EQ(taken[i].size, c.locks[i].size) << c.tail << " " << c.keys << " " << i;
    }
  }
}

// Another run that held the file until the lock was granted has changed it: what the run
// reads, counts or appends after the lock must include that change.
TEST_F(SharingRun, WorkDoneByTheRunWaitedForCounts) {
  const struct {
    const char* what;
    const char* tail;
    const char* keys;
    std::string lockedFile;
    std::function<void()> otherRun;
    std::string file;      // that the result is read from
    std::string expected;  // its bytes after the run
  } cases[] = {
      {"overwrite after another import", "/A SRC.TXT", "O", tagFile,
       [] { append(tagFile, record("Theirs")); }, tagFile, records({"New one", "New two"})},
      {"append after another import", "/A SRC.TXT", "A", tagFile,
       [] { append(tagFile, record("Theirs")); }, tagFile,
       records({"Old one", "Old two", "Theirs", "New one", "New two"})},
      {"export after an overwrite", "/C OUT.TXT", "y", tagFile,
       [] { host::writeFile(tagFile, records({"Theirs one", "Theirs two", "Theirs three"})); },
       "C:\\WORK\\OUT.TXT", crlf({"Theirs one", "Theirs two", "Theirs three"})},
      {"insertion after an overwrite", "", "", tagFile,
       [] { host::writeFile(tagFile, record("Theirs")); }, messageFile,
       crlf({"body", prefix + "Theirs"})},
      {"insertion after another insertion", "", "", messageFile,
       [] { append(messageFile, crlf({prefix + "Their line"})); }, messageFile,
       crlf({"body", prefix + "Their line", prefix + "Old one"})},
      // Their line ended in a Ctrl-Z, which the end found after the lock removes.
      {"insertion after a Ctrl-Z", "", "", messageFile, [] { append(messageFile, "x\x1a"); },
       messageFile, crlf({"body"}) + "x" + crlf({prefix + "Old one"})},
  };
  for (const auto& c : cases) {
    machine();
    host::typeKeys(c.keys);
    host::whenLocked(c.lockedFile, c.otherRun);
    EXPECT_EQ(host::runProgram(c.tail), 0) << c.what;
    EXPECT_EQ(host::fileBytes(c.file), c.expected) << c.what;
  }
  // The export's count is the one after the wait.
  machine();
  host::typeKeys("y");
  host::whenLocked(tagFile, [] { host::writeFile(tagFile, records({"a", "b", "c"})); });
  EXPECT_EQ(host::runProgram("/C OUT.TXT"), 0);
  EXPECT_EQ(lines()[lines().size() - 4], "Creating C:\\WORK\\OUT.TXT file... 100% complete");
  EXPECT_EQ(lines()[lines().size() - 2], summary(3));
}

// A target that was not there when the export looked, and that another program made while the
// export waited for the tag file, is asked about as any existing target, after the wait.
TEST_F(SharingRun, ATargetThatAppearsDuringTheWaitIsAskedAbout) {
  const std::string target = "C:\\WORK\\NEW.TXT";
  const std::string question = "C:\\WORK\\NEW.TXT already exist. Overwrite (y/n)? N";
  for (const char* keys : {"n", "y"}) {
    machine();
    host::typeKeys(keys);
    host::whenLocked(tagFile, [&] { host::writeFile(target, "theirs"); });
    EXPECT_EQ(host::runProgram("/C NEW.TXT"), 0) << keys;
    EXPECT_EQ(host::keyWaits().size(), 1u) << keys;
    if (keys[0] == 'n') {
      EXPECT_EQ(lines()[lines().size() - 2], question);
      EXPECT_EQ(host::fileBytes(target), "theirs");
    } else {
      EXPECT_EQ(lines()[lines().size() - 2], summary(2));
      EXPECT_EQ(host::fileBytes(target), crlf({"Old one", "Old two"}));
    }
  }
}

TEST_F(SharingRun, CtrlBreakEndsAWaitForALock) {
  const struct {
    const char* what;
    const char* tail;
    const char* keys;
    std::string heldFile;
    bool heldExclusive;
  } cases[] = {
      {"insertion, tag file being written", "", "", tagFile, true},
      {"insertion, message file being appended to", "", "", messageFile, true},
      {"export, tag file being written", "/C OUT.TXT", "y", tagFile, true},
      {"append, tag file being read", "/A SRC.TXT", "A", tagFile, false},
      {"overwrite, tag file being read", "/A SRC.TXT", "O", tagFile, false},
  };
  for (const auto& c : cases) {
    machine();
    host::typeKeys(c.keys);
    host::holdLock(c.heldFile, c.heldExclusive);
    EXPECT_EQ(host::runProgram(c.tail), 255) << c.what;
    EXPECT_EQ(host::standardOutput(), "") << c.what;
    EXPECT_EQ(lines()[lines().size() - 2], "^C") << c.what;
    // A wait of more than a second says which file it waits for.
    EXPECT_EQ(lines()[lines().size() - 3],
              "Waiting for " + c.heldFile + ", which another program holds (Ctrl-C gives up)")
        << c.what;
    EXPECT_EQ(host::fileBytes(tagFile), records({"Old one", "Old two"})) << c.what;
    EXPECT_EQ(host::fileBytes(messageFile), crlf({"body"})) << c.what;
    EXPECT_EQ(host::fileBytes("C:\\WORK\\OUT.TXT"), "precious") << c.what;
  }
  // MORBEL_WAIT bounds the wait: the run ends with the lock violation, nothing changed; with 0
  // it does not wait, nor say that it would.
  for (const char* seconds : {"5", "0"}) {
    machine();
    host::setEnvironment({std::string("MORBEL_WAIT=") + seconds});
    host::holdLock(tagFile, true);
    EXPECT_EQ(host::runProgram("/C NEW.TXT"), 33) << seconds;
    EXPECT_TRUE(reportsFailure(33)) << host::standardOutput();
    bool said = false;
    for (const std::string& line : lines()) said = said || line.rfind("Waiting for ", 0) == 0;
    EXPECT_EQ(said, seconds[0] != '0') << seconds;
    EXPECT_FALSE(host::fileExists("C:\\WORK\\NEW.TXT")) << seconds;
    EXPECT_EQ(host::fileBytes(tagFile), records({"Old one", "Old two"})) << seconds;
  }
  // Readers share: an insertion does not wait for an export.
  machine();
  host::holdLock(tagFile, false);
  EXPECT_EQ(host::runProgram(""), 0);
  EXPECT_EQ(host::fileBytes(messageFile), crlf({"body", prefix + "Old one"}));
}

}  // namespace
}  // namespace runs
