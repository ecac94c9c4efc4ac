// Text files, on the in-memory host with the Linux program's text convention: the machine the
// core sees.
#include "support/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_host.h"
#include "platform/text_convention.h"
#include "support/io_failure.h"

namespace morbel {
namespace {

namespace fake = platform::fake;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::reset();
    fake::setTextConvention(platform::unixText);
  }

  // Paths below the root of C:.
  static void workIn(const std::string& path) { fake::setCurrentDirectory("C:\\" + path); }
  static void makeDirectory(const std::string& path) { fake::makeDirectory("C:\\" + path); }
  static void writeFile(const std::string& path, const std::string& bytes) {
    fake::writeFile("C:\\" + path, bytes);
  }
  static std::string readFile(const std::string& path) { return fake::fileBytes("C:\\" + path); }
  static void makeReadOnly(const std::string& path) { fake::setReadOnly("C:\\" + path); }

  static std::string s(const Str& v) {
    return std::string(reinterpret_cast<const char*>(v.chars), v.length);
  }
};

std::vector<std::string> readAllLines(TextFile& file, std::vector<bool>* endsAfter = nullptr) {
  std::vector<std::string> lines;
  while (!atEnd(file) && lines.size() < 100) {
    Str line = readLine(file, 255);
    lines.emplace_back(reinterpret_cast<const char*>(line.chars), line.length);
    if (endsAfter) endsAfter->push_back(atEnd(file));
  }
  return lines;
}

// The Linux program's text: a line ends at LF, CR LF or a lone CR (the DOS rules, where a lone LF
// is part of the line, are tried with the DOS convention in tests/runs).
TEST_F(TextFileTest, LineRules) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab\r\ncd\r\n", {"ab", "cd"}},
      {"ab\ncd\n", {"ab", "cd"}},
      {"ab\ncd\r\n", {"ab", "cd"}},
      {"ab\rcd", {"ab", "cd"}},
      {"ab\r\r\ncd", {"ab", "", "cd"}},
      {"ab\n\ncd", {"ab", "", "cd"}},
      {"ab\n\rcd\r\n\n", {"ab", "", "cd", ""}},  // LF CR is two line ends, CR LF one
      {std::string(300, 'x') + "\r\nx", {std::string(255, 'x'), "x"}},
      {"ab\x1A" "cd\r\n", {"ab"}},
      {"\x1A" "cd", {}},
      {"", {}},
      {std::string("a\0b\tc\r\n", 7), {std::string("a\0b\tc", 5)}},
      {"x\r\n\x1A\r\n", {"x"}},
      // The rest of a long line is skipped up to its line end, across buffer refills.
      {std::string(400, 'y') + "\r\n" + std::string(130, 'z') + "\r\n", {std::string(255, 'y'), std::string(130, 'z')}},
      {std::string(400, 'y') + "\n" + std::string(130, 'z') + "\n", {std::string(255, 'y'), std::string(130, 'z')}},
  };
  for (const Case& c : cases) {
    writeFile("IN.TXT", c.content);
    TextFile file;
    openTextRead(file, "IN.TXT");
    ASSERT_EQ(ioError(), 0);
    EXPECT_EQ(readAllLines(file), c.lines) << c.content.substr(0, 20);
    // Every byte up to the first Ctrl-Z was taken, whatever the line ends.
    EXPECT_EQ(bytesTaken(file), std::min(c.content.find('\x1A'), c.content.size())) << c.content.substr(0, 20);
    EXPECT_TRUE(atEnd(file));
    EXPECT_EQ(readLine(file, 255).length, 0);  // reading at the end is no failure
    closeText(file);
    EXPECT_EQ(ioError(), 0);
  }
}

// A line's end is found at every place among the bytes looked at together (sixteen, a word, one):
// each length of line up to past two times sixteen, with each character that ends it. The
// lines hold bytes below 27 that end nothing, and bytes with the high bit set.
TEST_F(TextFileTest, LineEndsAtEveryPlace) {
  const std::string pattern = std::string("a\tb\0\x1B\x80\xFFz\x0B~", 10);
  for (const std::string end : {"\r\n", "\n", "\r", "\x1A"}) {
    for (size_t length = 0; length <= 40; ++length) {
      std::string line;
      for (size_t i = 0; i < length; ++i) line += pattern[(i + length) % pattern.size()];
      std::vector<std::string> expected = {line, "next"};
      if (end == "\x1A") expected = length == 0 ? std::vector<std::string>{} : std::vector{line};
      writeFile("IN.TXT", line + end + "next\r\n");
      TextFile file;
      openTextRead(file, "IN.TXT");
      ASSERT_EQ(ioError(), 0);
      EXPECT_EQ(readAllLines(file), expected) << "length " << length << ", end " << int(end[0]);
      closeText(file);
    }
  }
}

// Lines and line ends that meet the end of the text buffer (the host's size): each read of the
// file fills it, so a line end split between two reads is still one line end, and a line passed
// over goes on into the next read.
TEST_F(TextFileTest, LinesAcrossTheBufferEdge) {
  const size_t edge = platform::textBufferSize;
  // A first line of the given length and its CR LF put the byte at the edge where wanted.
  auto upTo = [&](size_t before) { return std::string(before - 2, 'a') + "\r\n"; };
  const std::string first255(255, 'a');
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      // The CR of "ab" closes the buffer, its LF opens the next read.
      {upTo(edge - 3) + "ab\r" + "\ncd\r\n", {first255, "ab", "cd"}},
      // A whole CR LF just before the edge, the next line opening the next read.
      {upTo(edge - 4) + "ab\r\n" + "cd\n", {first255, "ab", "cd"}},
      // A line that begins before the edge and ends after it.
      {upTo(edge - 2) + "xy" + "zw\r\n", {first255, "xyzw"}},
      // A line longer than 255 passed over across the edge, its LF alone in the next read.
      {std::string(edge, 'l') + "\nafter\n", {std::string(255, 'l'), "after"}},
      // Ctrl-Z as the first byte of the next read ends the text.
      {upTo(edge - 2) + "yy" + "\x1A" "gone\r\n", {first255, "yy"}},
  };
  for (const Case& c : cases) {
    writeFile("EDGE.TXT", c.content);
    TextFile file;
    openTextRead(file, "EDGE.TXT");
    ASSERT_EQ(ioError(), 0);
    EXPECT_EQ(readAllLines(file), c.lines) << c.content.size();
    EXPECT_EQ(bytesTaken(file), std::min(c.content.find('\x1A'), c.content.size()));
    closeText(file);
    EXPECT_EQ(ioError(), 0);
  }
}

// Appending by the Linux program's convention: cut before the first Ctrl-Z of the last 128 bytes, and the new
// line ends as the last line end before that place does; none there, LF.
TEST_F(TextFileTest, AppendRule) {
  const std::string x10(10, 'x');
  const std::string y127(127, 'y');
  struct Case {
    std::string content;
    std::string expected;  // after appending the line "NEW"
  } cases[] = {
      {"x\r\n\x1A", "x\r\nNEW\r\n"},
      {"x\r\n\x1A" "y\n", "x\r\nNEW\r\n"},  // the line end of the text that stays
      {"abc\x1A" "efghij", "abcNEW\n"},  // 10 bytes, Ctrl-Z 4th: cut to 3
      {std::string(199, 'a') + "\x1A" + std::string(300, 'b'), std::string(199, 'a') + "\x1A" + std::string(300, 'b') + "NEW\n"},
      {std::string(372, 'a') + "\x1A" + std::string(127, 'b'), std::string(372, 'a') + "NEW\n"},  // inside the last 128
      {"last line", "last lineNEW\n"},
      {"", "NEW\n"},
      {"a\x1A\x1A", "aNEW\n"},
      {"one\ntwo\n", "one\ntwo\nNEW\n"},
      {"one\r\ntwo\r\n", "one\r\ntwo\r\nNEW\r\n"},
      {"one\r\ntwo\n", "one\r\ntwo\nNEW\n"},
      {"one\ntwo\r\n", "one\ntwo\r\nNEW\r\n"},
      {"one\r\ntwo", "one\r\ntwoNEW\r\n"},  // a last line without its end: the one before counts
      {"one\rtwo\r", "one\rtwo\rNEW\r"},
      // The last line end opens the last block of 128 bytes: the byte before it tells CR LF.
      {x10 + "\r\n" + y127, x10 + "\r\n" + y127 + "NEW\r\n"},
      {x10 + "\n" + y127, x10 + "\n" + y127 + "NEW\n"},
      // No line end in the last 128 bytes: LF, whatever comes before them.
      {"a\r\n" + std::string(200, 'b'), "a\r\n" + std::string(200, 'b') + "NEW\n"},
  };
  for (const Case& c : cases) {
    writeFile("MSG", c.content);
    TextFile file;
    openTextAppend(file, "MSG");
    writeLine(file, "NEW");
    closeText(file);
    EXPECT_EQ(ioError(), 0);
    EXPECT_EQ(readFile("MSG"), c.expected) << c.content.substr(0, 20);
  }
}

TEST_F(TextFileTest, WritingAndFailures) {
  makeDirectory("D");
  writeFile("D\\RO", "keep");
  makeReadOnly("D\\RO");
  workIn("D");
  TextFile out;
  openTextCreate(out, "OUT.TXT");
  for (const char* line : {"one", "", "three"}) writeLine(out, line);
  writeString(out, "tail");
  closeText(out);
  EXPECT_EQ(ioError(), 0);
  EXPECT_EQ(readFile("D\\OUT.TXT"), "one\n\nthree\ntail");  // no Ctrl-Z, nothing else

  struct Case {
    void (*open)(TextFile&, const Str&);
    const char* name;
    uint16_t code;
  } cases[] = {
      {openTextAppend, "MISSING", 2}, {openTextRead, "MISSING", 2},   {openTextAppend, "\\NODIR\\X", 3},
      {openTextCreate, "\\NODIR\\X", 3}, {openTextCreate, "RO", 5},  {openTextAppend, "RO", 5},
      {openTextAppend, "C:\\D", 5},
  };
  for (const Case& c : cases) {
    TextFile file;
    c.open(file, c.name);
    EXPECT_EQ(takeIoError(), c.code) << c.name;
  }
  EXPECT_FALSE(fake::fileExists("C:\\D\\MISSING"));  // appending never creates
  EXPECT_EQ(readFile("D\\RO"), "keep");

  TextFile ro;
  openTextRead(ro, "RO");  // a read-only file can be read
  EXPECT_EQ(s(readLine(ro, 255)), "keep");
  closeText(ro);
  EXPECT_EQ(ioError(), 0);
}

// The lines written so far reach the file when the buffer is written out and the host writes out
// what it holds back, before the close: what the export has shown as done is in its target.
TEST_F(TextFileTest, WrittenOutLinesAreInTheFile) {
  TextFile out;
  openTextCreate(out, "OUT.TXT");
  writeLine(out, "one");
  writeString(out, "tw");
  EXPECT_EQ(readFile("OUT.TXT"), "");  // held in the buffer
  writeOutText(out);
  commitWrites();  // and the host writes out what it holds back
  EXPECT_EQ(ioError(), 0);
  EXPECT_EQ(readFile("OUT.TXT"), "one\ntw");
  writeLine(out, "o");
  writeOutText(out);
  writeOutText(out);  // nothing more to write
  commitWrites();
  EXPECT_EQ(readFile("OUT.TXT"), "one\ntwo\n");
  closeText(out);
  EXPECT_EQ(ioError(), 0);
  EXPECT_EQ(readFile("OUT.TXT"), "one\ntwo\n");

  TextFile in;  // a file being read has nothing to write out
  openTextRead(in, "OUT.TXT");
  writeOutText(in);
  EXPECT_EQ(ioError(), 0);
  EXPECT_EQ(s(readLine(in, 255)), "one");
  closeText(in);
}

TEST_F(TextFileTest, PendingFailureStopsFurtherOperations) {
  writeFile("IN", "ab\r\n");
  TextFile file;
  openTextRead(file, "IN");
  noteIoError(7);
  EXPECT_EQ(readLine(file, 255).length, 0);
  EXPECT_TRUE(atEnd(file));
  EXPECT_EQ(takeIoError(), 7);
  EXPECT_EQ(s(readLine(file, 255)), "ab");
  closeText(file);
}

}  // namespace
}  // namespace morbel
