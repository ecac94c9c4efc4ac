// File arguments typed as host paths, through the core's command tail: joined of the arguments,
// each file argument the DOS path of the host file it names. Runs on a fresh directory tree.
#include "platform/file_arguments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/commandline.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/linux/environment_linux.h"
#include "platform/linux/host_directory_linux.h"
#include "support/paths.h"
#include "tests/unit/dos_drive_fixture.h"

namespace {

std::string commandTailOf(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"morbel"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  platform::linux_host::takeArguments(static_cast<int>(argv.size() - 1), argv.data());
  const morbel::CommandTail tail = morbel::takeCommandTail();
  return std::string(reinterpret_cast<const char*>(tail.bytes), tail.length);
}

// The argument after /A, /C or /F in a command tail.
std::string fileArgumentOf(const std::string& tail) {
  size_t at = 0;
  while (at < tail.size()) {
    const size_t end = std::min(tail.find(' ', at), tail.size());
    const std::string word = tail.substr(at, end - at);
    at = end + 1;
    if (word.size() == 2 && word[0] == '/' &&
        std::string("AaCcFf").find(word[1]) != std::string::npos)
      return tail.substr(at, std::min(tail.find(' ', at), tail.size()) - at);
  }
  return std::string();
}

// The host file that the program reaches through a name of its command line, as it normalises
// it; "!" when the name reaches nothing.
std::string hostFileReached(const std::string& name, bool& exists) {
  const morbel::Str path = morbel::joinedPath(morbel::normalizePath(morbel::Str::fromBytes(name.data(), name.size())));
  const std::string dos(reinterpret_cast<const char*>(path.chars), path.length);
  platform::common::ResolvedName resolved;
  if (platform::common::resolveDosName(platform::linux_host::dosView(), dos.c_str(), resolved) != 0) return "!";
  exists = resolved.kind == platform::common::ResolvedName::Kind::hostEntry;
  return std::string(resolved.hostPath.view());
}

}  // namespace

TEST_F(DosViewTree, ArgumentsJoinIntoTheTailAndFileArgumentsReachTheHostFilesTheyName) {
  for (const char* file :
       {"mail/draft.eml", "Mail/draft.eml", "Mail/Draft.txt", "Mail/draft.txt",
        "Long Directory/my-taglines.txt", "Long Directory/My Letter.txt", "Long Directory/msg.txt",
        "Long Directory/msgtmp", "Long Directory/Out.text", "Long Directory/Draft.txt"}) {
    make(file);
  }
  const std::string rootDos = "C:\\";
  const struct {
    std::vector<std::string> arguments;
    std::string tail;
    std::string reaches;  // below root, what the file argument reaches; "" unchecked, "!" none
    bool exists;          // else the program creates it there
  } cases[] = {
      {{}, "", "", true},
      {{"/F", "msgtmp", "/B"}, "/F msgtmp /B", "/Long Directory/msgtmp", true},
      {{"/F", "\"my", "file\"", "", "/b"}, "/F \"my file\"  /b", "", true},
      {{"/HELP", "./msgtmp", "/x"}, "/HELP ./msgtmp /x", "", true},
      // Relative host names: long, with "./" and "../", with spaces.
      {{"/A", "my-taglines.txt"},
       "/A C:\\LONGDI~1\\MY-TAG~1.TXT",
       "/Long Directory/my-taglines.txt",
       true},
      {{"/A", "./my-taglines.txt"},
       "/A C:\\LONGDI~1\\MY-TAG~1.TXT",
       "/Long Directory/my-taglines.txt",
       true},
      {{"/F", "My Letter.txt"},
       "/F C:\\LONGDI~1\\MYLETT~1.TXT",
       "/Long Directory/My Letter.txt",
       true},
      {{"/F", "../Mail/Draft-2027.txt", "/B"},
       "/F C:\\MAIL\\DRAFT-~2.TXT /B",
       "/Mail/Draft-2027.txt",
       true},
      // Case variants side by side, and Mail beside mail: each reaches the entry it names.
      {{"/F", "../Mail/draft.txt"}, "/F C:\\MAIL\\DRAFT~1.TXT", "/Mail/draft.txt", true},
      {{"/f", "./../Mail/Draft.txt"}, "/f C:\\MAIL\\DRAFT.TXT", "/Mail/Draft.txt", true},
      {{"/B", "/F", "../mail/draft.eml"}, "/B /F C:\\MAIL~1\\DRAFT.EML", "/mail/draft.eml", true},
      {{"/F", "../Mail/draft.eml"}, "/F C:\\MAIL\\DRAFT.EML", "/Mail/draft.eml", true},
      {{"/F", root + "/mail/draft.eml"}, "/F C:\\MAIL~1\\DRAFT.EML", "/mail/draft.eml", true},
      {{"/F", root + "/Mail/nOTES"}, "/F C:\\MAIL\\NOTES~2", "/Mail/nOTES", true},
      // A bare name is exactly that host name, as is one after "./": the entry of that name, or
      // a new file under it beside a case variant. Names that read alike both ways stay as typed.
      {{"/F", "msg.txt"}, "/F msg.txt", "/Long Directory/msg.txt", true},
      {{"/F", "MSG.TXT"}, "/F MSG.TXT", "/Long Directory/MSG.TXT", false},
      {{"/F", "./MSG.TXT"}, "/F C:\\LONGDI~1\\MSG.TXT", "/Long Directory/MSG.TXT", false},
      {{"/F", "Draft.txt"}, "/F Draft.txt", "/Long Directory/Draft.txt", true},
      {{"/F", "draft.txt"}, "/F C:\\LONGDI~1\\DRAFT~1.TXT", "/Long Directory/draft.txt", false},
      {{"/A", "./draft.txt"}, "/A C:\\LONGDI~1\\DRAFT~1.TXT", "/Long Directory/draft.txt", false},
      {{"/C", "DRAFT.TXT"}, "/C DRAFT.TXT", "/Long Directory/DRAFT.TXT", false},
      // The fixed names, the device names and DOS forms keep the DOS rules: as typed.
      {{"/F", "MSGTMP"}, "/F MSGTMP", "/Long Directory/msgtmp", true},
      {{"/F", "msgtmp"}, "/F msgtmp", "/Long Directory/msgtmp", true},
      {{"/F", "Nul.txt"}, "/F Nul.txt", "", true},
      {{"/F", "C:\\MAIL\\MSGTMP"}, "/F C:\\MAIL\\MSGTMP", "/Mail/msgtmp", true},
      {{"/F", "..\\mail\\msgtmp"}, "/F ..\\mail\\msgtmp", "/Mail/msgtmp", true},
      {{"/F", "c:msg.txt"}, "/F c:msg.txt", "/Long Directory/msg.txt", true},
      {{"/F", "NOTES"}, "/F NOTES", "/Long Directory/NOTES", false},
      {{"/F", "nul"}, "/F nul", "", true},
      // A host path that names nothing is never taken for a case variant of what it names.
      {{"/A", "MY-TAGLINES.TXT"},
       "/A C:\\LONGDI~1\\MY-TAG~1.TXT",
       "/Long Directory/MY-TAGLINES.TXT",
       false},
      // The root was listed for the DOS name of the working directory: MAIL is Mail for the
      // rest of the run, so the missing MAIL takes the first free alias.
      {{"/F", "../MAIL/draft.eml"}, "/F C:\\MAIL~2\\DRAFT.EML", "!", false},
      // New files: created under the name as typed, next to case variants of other names.
      {{"/C", "out.txt"}, "/C out.txt", "/Long Directory/out.txt", false},
      {{"/C", "OUT.TXT"}, "/C OUT.TXT", "/Long Directory/OUT.TXT", false},
      {{"/C", "out.text"}, "/C C:\\LONGDI~1\\OUT~2.TEX", "/Long Directory/out.text", false},
      {{"/C", "New Tags.txt"},
       "/C C:\\LONGDI~1\\NEWTAG~1.TXT",
       "/Long Directory/New Tags.txt",
       false},
      {{"/C", root + "/mail/all my tags.txt"},
       "/C C:\\MAIL~1\\ALLMYT~1.TXT",
       "/mail/all my tags.txt",
       false},
      {{"/C", "../mail/New.txt"}, "/C C:\\MAIL~1\\NEW.TXT", "/mail/New.txt", false},
      // Below a missing directory: a DOS path that reaches nothing.
      {{"/A", root + "/Nope/x"}, "/A C:\\NOPE\\X", "!", false},
      {{"/F", "Nope/x"}, "/F C:\\LONGDI~1\\NOPE\\X", "!", false},
      // An option in the wrong place, or a name no file gets, stays as typed.
      {{"/F", "/B"}, "/F /B", "", true},
      {{"/F", "x*.txt"}, "/F x*.txt", "", true},
  };
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir((root + "/Long Directory").c_str()), 0);
  for (const auto& c : cases) {
    view({{'C', ""}}, "/Long Directory");
    const std::string tail = commandTailOf(c.arguments);
    EXPECT_EQ(tail, c.tail);
    if (c.reaches.empty()) continue;
    bool exists = false;
    EXPECT_EQ(hostFileReached(fileArgumentOf(tail), exists),
              c.reaches == "!" ? c.reaches : root + c.reaches)
        << tail;
    EXPECT_EQ(exists, c.exists) << tail;
  }
  EXPECT_EQ(chdir(saved), 0);
}
