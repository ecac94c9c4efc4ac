// Where a run finds its tag file: the current directory, then PATH, then the host's own data
// directories, the first match winning.
#include "tests/runs/run_fixture.h"

namespace runs {
namespace {

using TagFileSearch = RunTest;

TEST_F(TagFileSearch, CurrentDirectoryThenPathThenDataDirectories) {
  const std::vector<std::string> places = {"C:\\WORK", "C:\\BIN", "D:\\HOME\\DATA", "D:\\SHARE"};
  const struct {
    std::vector<size_t> tagFiles;  // the places that hold one
    const char* found;             // the place whose tag file the run uses; "" for none
  } cases[] = {
      {{0, 1, 2, 3}, "C:\\WORK"},
      {{1, 2, 3}, "C:\\BIN"},
      {{2, 3}, "D:\\HOME\\DATA"},
      {{3}, "D:\\SHARE"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    host::reset();
    host::addDrive('D');
    for (const std::string& place : places) host::makeDirectory(place);
    // Each tag file's one record names its place.
    for (const size_t i : c.tagFiles) host::writeFile(places[i] + "\\MORBEL.TAG", record(places[i]));
    host::writeFile("C:\\WORK\\MSGTMP", "");
    host::setCurrentDirectory("C:\\WORK");
    host::setEnvironment({"PATH=C:\\NOWHERE;C:\\BIN"});
    host::setDataDirectories("D:\\NOWHERE;D:\\HOME\\DATA;D:\\SHARE");
    EXPECT_EQ(host::runProgram(""), 0) << c.found;
    if (*c.found == 0) {
      EXPECT_EQ(lines(), (std::vector<std::string>{"", "Path or file not found: MORBEL.TAG", ""}));
      EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), "");
    } else {
      EXPECT_EQ(host::fileBytes("C:\\WORK\\MSGTMP"), crlf({prefix + c.found})) << c.found;
    }
  }
}

TEST_F(TagFileSearch, DataDirectoryIsNamedInFullInThePrompt) {
  host::addDrive('D');
  host::writeFile("D:\\SHARE\\MORBEL.TAG", record("Shared"));
  host::writeFile("C:\\SRC.TXT", crlf({"Mine"}));
  host::setDataDirectories("D:\\SHARE");
  host::typeKeys("a");
  EXPECT_EQ(host::runProgram("/A SRC.TXT"), 0);
  EXPECT_EQ(lines()[1], "Append or Overwrite D:\\SHARE\\MORBEL.TAG file (A/o)? A");
  EXPECT_EQ(host::fileBytes("D:\\SHARE\\MORBEL.TAG"), records({"Shared", "Mine"}));
}

}  // namespace
}  // namespace runs
