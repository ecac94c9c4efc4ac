/*
 * Checks the terminal key decoder through its public functions, with tables of byte strings and
 * the PC keys they must give. Most rows go through one helper that plays the host: it feeds bytes
 * singly, offers a byte again when the decoder leaves it over, and ends a key that is still open
 * when the bytes run out. Further tests look at single steps, for the code point, the
 * cursor-report flag and the progress that the list of keys does not show. The search for a cursor
 * report keeps no state and is tested apart from the decoder, on whole buffers.
 */
#include "platform/common/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::common::CursorReport;
using platform::common::decodeKeyByte;
using platform::common::endKey;
using platform::common::findCursorReport;
using platform::common::KeyDecoder;
using platform::common::KeyProgress;
using platform::common::KeyStep;
using platform::common::startKeys;

using Keys = std::vector<std::pair<int, int>>;  // character code, scan code

// The keys of the bytes, fed one at a time as a host does, a byte left over fed again; when the
// bytes run out inside a sequence, the next byte has not come in time.
Keys decode(const std::string& bytes, bool utf8 = true) {
  // Has no initial values of its own: startKeys must fill it before the first byte is decoded.
  KeyDecoder decoder;
  startKeys(decoder, utf8);
  Keys keys;
  bool inside = false;
  size_t i = 0;
  while (i < bytes.size()) {
    const KeyStep step = decodeKeyByte(decoder, static_cast<uint8_t>(bytes[i]));
    // Only a byte that breaks off a key already begun may be left over. Were the first byte of a
    // key left, i would stay put and the same byte would be fed for ever, so the loop fails the
    // test and stops.
    if (step.byteLeft && !inside) {
      ADD_FAILURE() << "the first byte of a key left over, at " << i;
      break;
    }
    // A byte left over is offered again to the decoder, now idle. In ESC ESC [ A the second ESC
    // completes the Escape key but is left over; fed again, it begins the sequence that gives scan
    // code 48h.
    if (!step.byteLeft) ++i;
    if (step.progress == KeyProgress::key) keys.emplace_back(step.key.character, step.key.scanCode);
    inside = step.progress == KeyProgress::more;
  }
  // Stands for the host's timeout. An open ESC becomes the Escape key here, while a sequence such
  // as ESC [ 1 ; 5 adds no key.
  if (inside) {
    const KeyStep step = endKey(decoder);
    if (step.progress == KeyProgress::key) keys.emplace_back(step.key.character, step.key.scanCode);
  }
  return keys;
}

struct Case {
  const char* name;
  // A std::string keeps its length, so the byte 00h of the Ctrl-@ row can be held; a plain literal
  // would end there and give no bytes.
  std::string bytes;
  // In the order typed. Extended keys have character 0, and characters decoded from UTF-8 have
  // scan code 0; an empty list means that all the bytes are swallowed.
  Keys keys;
};

// Where a hex escape is followed by a letter that is also a hex digit, the literal is split, as in
// "\xe2\x94" "A"; otherwise the A would be read as part of the escape. The huge tilde number shows
// the cap on the first parameter: 123456 is held at 1234, which is no known key, so the sequence
// is swallowed.
TEST(KeyDecoder, TerminalBytesToPcKeys) {
  const Case cases[] = {
      // Characters and control keys.
      {"letter", "a", {{'a', 0x1E}}},
      {"capital", "A", {{'A', 0x1E}}},
      {"digit and its shifted sign", "1!", {{'1', 0x02}, {'!', 0x02}}},
      {"space and tilde", " ~", {{' ', 0x39}, {'~', 0x29}}},
      {"Enter", "\r", {{13, 0x1C}}},
      {"Ctrl-Enter", "\n", {{10, 0x1C}}},
      {"Tab", "\t", {{9, 0x0F}}},
      {"Backspace as DEL and BS", "\x7f\x08", {{8, 0x0E}, {8, 0x0E}}},
      {"Ctrl and letters", "\x01\x03\x1a", {{1, 0x1E}, {3, 0x2E}, {26, 0x2C}}},
      {"Ctrl and signs", "\x1c\x1d\x1e\x1f", {{0x1C, 0x2B}, {0x1D, 0x1B}, {0x1E, 0x07}, {0x1F, 0x0C}}},
      {"Ctrl-@ is extended", std::string(1, '\0'), {{0, 0x03}}},
      // Cursor keys, CSI and SS3 forms; modifiers do not change the key.
      {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {{0, 0x48}, {0, 0x50}, {0, 0x4D}, {0, 0x4B}}},
      {"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {{0, 0x48}, {0, 0x50}, {0, 0x4D}, {0, 0x4B}}},
      {"Ctrl-Right", "\x1b[1;5C", {{0, 0x4D}}},
      {"keypad centre", "\x1b[E", {{0, 0x4C}}},
      {"Home and End", "\x1b[H\x1b[F\x1bOH\x1bOF", {{0, 0x47}, {0, 0x4F}, {0, 0x47}, {0, 0x4F}}},
      {"Home and End, tilde forms", "\x1b[1~\x1b[7~\x1b[4~\x1b[8~",
       {{0, 0x47}, {0, 0x47}, {0, 0x4F}, {0, 0x4F}}},
      {"Insert and Delete", "\x1b[2~\x1b[3~", {{0, 0x52}, {0, 0x53}}},
      {"Shift-Delete", "\x1b[3;2~", {{0, 0x53}}},
      {"PgUp and PgDn", "\x1b[5~\x1b[6~", {{0, 0x49}, {0, 0x51}}},
      {"Shift-Tab", "\x1b[Z", {{0, 0x0F}}},
      // Function keys.
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {{0, 0x3B}, {0, 0x3C}, {0, 0x3D}, {0, 0x3E}}},
      {"F1-F5 tilde", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {{0, 0x3B}, {0, 0x3C}, {0, 0x3D}, {0, 0x3E}, {0, 0x3F}}},
      {"F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {{0, 0x40}, {0, 0x41}, {0, 0x42}, {0, 0x43}, {0, 0x44}}},
      {"F11 and F12", "\x1b[23~\x1b[24~", {{0, 0x85}, {0, 0x86}}},
      {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {{0, 0x3B}, {0, 0x3C}, {0, 0x3D}, {0, 0x3E}, {0, 0x3F}}},
      {"Shift-F3 reads as F3", "\x1b[1;2R", {{0, 0x3D}}},
      // Escape and Alt: the terminal sends Alt-x as ESC x, which gives Escape and then x.
      {"Alt-letter", "\x1bx", {{27, 0x01}, {'x', 0x2D}}},
      {"Alt-Enter", "\x1b\r", {{27, 0x01}, {13, 0x1C}}},
      {"Escape twice", "\x1b\x1b", {{27, 0x01}, {27, 0x01}}},
      {"Escape before a key", "\x1b\x1b[A", {{27, 0x01}, {0, 0x48}}},
      {"lone Escape, nothing after it in time", "\x1b", {{27, 0x01}}},
      // UTF-8 characters give their byte of the PC character set.
      {"e acute", "\u00e9", {{0x82, 0}}},
      {"u umlaut and pound", "\u00fc\u00a3", {{0x81, 0}, {0x9C, 0}}},
      {"shade and alpha", "\u2591\u03b1", {{0xB0, 0}, {0xE0, 0}}},
      {"no-break space", "\u00a0", {{0xFF, 0}}},
      {"euro sign: none", "\u20ac", {}},
      {"glyph of a control byte: none", "\u263a", {}},
      {"beyond the basic plane: none", "\U0001F600", {}},
      {"bad lead bytes", "\xff\xc0\x80\xf5", {}},
      {"overlong form", "\xc1\xa9" "\xe0\x81\x82", {}},
      {"surrogate", "\xed\xa0\x80", {}},
      {"a lead byte breaks a character", "\xc3\xc3\xa9", {{0x82, 0}}},
      {"character cut off", "\xc3", {}},
      {"character cut off by a key", "\xe2\x94" "A", {{'A', 0x1E}}},
      // Sequences not understood are swallowed whole; a byte that cannot be part of one is not.
      {"unknown tilde number", "\x1b[99~\x1b[200~", {}},
      {"huge tilde number", "\x1b[123456~", {}},
      {"private parameters", "\x1b[?1;2c", {}},
      {"intermediate byte", "\x1b[1 q", {}},
      {"unknown final", "\x1b[5x", {}},
      {"unknown SS3 final", "\x1bOz", {}},
      {"unknown Linux console key", "\x1b[[Z", {}},
      {"CSI cut off", "\x1b[1;5", {}},
      {"SS3 cut off", "\x1bO", {}},
      {"Linux console key cut off", "\x1b[[", {}},
      {"CSI broken by a key", "\x1b[1\x01", {{1, 0x1E}}},
      {"CSI broken by another", "\x1b[1\x1b[B", {{0, 0x50}}},
      {"SS3 broken by a key", "\x1bO\r", {{13, 0x1C}}},
      {"Linux console key broken by a key", "\x1b[[\t", {{9, 0x0F}}},
      {"keys around swallowed ones", "a\x1b[99~b", {{'a', 0x1E}, {'b', 0x30}}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

// The last step of each key: its code point and whether it had the form of a cursor report.
TEST(KeyDecoder, CodePointsAndCursorReportShapes) {
  // The flag does not replace the key: ESC [ 24 ; 1 R still gives F3, and it is for the host to
  // tell a report from a key. The flag needs exactly two parameters with a digit in each, so an
  // empty row or a third parameter clears it.
  struct StepCase {
    const char* name;
    std::string bytes;
    bool utf8;
    KeyProgress progress;
    uint32_t codePoint;
    bool cursorReport;
  };
  const StepCase cases[] = {
      {"PC character", "\u00e9", true, KeyProgress::key, 0xE9, false},
      {"character the PC lacks", "\u20ac", true, KeyProgress::nothing, 0x20AC, false},
      {"beyond the basic plane", "\U0001F600", true, KeyProgress::nothing, 0x1F600, false},
      {"ill-formed", "\xed\xa0\x80", true, KeyProgress::nothing, 0, false},
      {"ASCII", "e", true, KeyProgress::key, 0, false},
      {"without UTF-8", "\xc3", false, KeyProgress::nothing, 0, false},
      {"cursor report", "\x1b[24;1R", true, KeyProgress::key, 0, true},
      {"modified F3, the same form", "\x1b[1;2R", true, KeyProgress::key, 0, true},
      {"F3 with one parameter", "\x1b[2R", true, KeyProgress::key, 0, false},
      {"F3 bare", "\x1b[R", true, KeyProgress::key, 0, false},
      {"F3 SS3", "\x1bOR", true, KeyProgress::key, 0, false},
      {"three parameters", "\x1b[1;2;3R", true, KeyProgress::key, 0, false},
      {"empty row", "\x1b[;2R", true, KeyProgress::key, 0, false},
      {"private marker", "\x1b[?1;2R", true, KeyProgress::nothing, 0, false},
  };
  for (const StepCase& c : cases) {
    KeyDecoder decoder;
    startKeys(decoder, c.utf8);
    KeyStep step{};
    // Only the step of the last byte is kept, and byteLeft is not looked at. A new row must
    // therefore not hold a byte that breaks off a key, since it would not be fed again as it is in
    // decode.
    for (const char b : c.bytes) step = decodeKeyByte(decoder, static_cast<uint8_t>(b));
    EXPECT_EQ(step.progress, c.progress) << c.name;
    EXPECT_EQ(step.codePoint, c.codePoint) << c.name;
    EXPECT_EQ(step.cursorReport, c.cursorReport) << c.name;
  }
}

TEST(KeyDecoder, UpperHalfBytesGiveNoKeyWithoutUtf8) {
  // The character is the two bytes C3h A9h, each swallowed by itself; read as UTF-8 they would
  // give 82h.
  EXPECT_EQ(decode("\u00e9", false), Keys{});
  // The parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(decode("\x82" "a\xff", false), (Keys{{'a', 0x1E}}));
}

TEST(KeyDecoder, SequenceWantsBytesUntilItsFinalByte) {
  KeyDecoder decoder;
  startKeys(decoder, true);
  std::vector<KeyProgress> progress;
  // The std::string leaves out the literal's closing zero, which would otherwise be decoded as a
  // sixth byte, Ctrl-@.
  for (const char c : std::string("\x1b[15~")) {
    progress.push_back(decodeKeyByte(decoder, static_cast<uint8_t>(c)).progress);
  }
  EXPECT_EQ(progress, (std::vector<KeyProgress>{KeyProgress::more, KeyProgress::more,
                                                KeyProgress::more, KeyProgress::more,
                                                KeyProgress::key}));
  // Ready for the next key at once, and nothing to end when no key was begun.
  EXPECT_EQ(decodeKeyByte(decoder, 'q').progress, KeyProgress::key);
  // The q was complete in one byte, so a timeout after it must not produce a stray Escape.
  EXPECT_EQ(endKey(decoder).progress, KeyProgress::nothing);
}

// Each value stops taking digits once it reaches 10000, but the digits still count towards the
// length: 1234567 is held at 12345, and that report is 2 + 7 + 1 + 4 + 1 = 15 bytes long.
TEST(KeyDecoder, CursorReportFoundAmongKeys) {
  struct ReportCase {
    const char* name;
    std::string bytes;
    bool found;
    CursorReport report;
  };
  const ReportCase cases[] = {
      {"alone", "\x1b[12;40R", true, {0, 8, 12, 40}},
      {"shortest", "\x1b[1;1R", true, {0, 6, 1, 1}},
      {"keys around it", "ab\x1b[3;7Rcd", true, {2, 6, 3, 7}},
      {"after a key sequence", "\x1b[A\x1b[25;80R", true, {3, 8, 25, 80}},
      {"after a broken one", "\x1b[\x1b[2;3R", true, {2, 6, 2, 3}},
      {"the first of two", "\x1b[2;3R\x1b[4;5R", true, {0, 6, 2, 3}},
      {"huge values held", "\x1b[1234567;0099R", true, {0, 15, 12345, 99}},
      {"not complete", "\x1b[12;40", false, {}},
      {"no row", "\x1b[;40R", false, {}},
      {"no column", "\x1b[12;R", false, {}},
      {"one value", "\x1b[12R", false, {}},
      {"three values", "\x1b[1;2;3R", false, {}},
      {"other final", "\x1b[12;40H", false, {}},
      {"no ESC", "[12;40R", false, {}},
      {"nothing", "", false, {}},
  };
  for (const ReportCase& c : cases) {
    // No row expects 99 as start, length or row, so a field that the search failed to write would
    // show.
    CursorReport report{99, 99, 99, 99};
    const auto bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    // Ends the test at the first wrong result, because the fields compared below mean something
    // only when found is as expected.
    ASSERT_EQ(findCursorReport(bytes, c.bytes.size(), report), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(report.start, c.report.start) << c.name;
    EXPECT_EQ(report.length, c.report.length) << c.name;
    EXPECT_EQ(report.row, c.report.row) << c.name;
    EXPECT_EQ(report.column, c.report.column) << c.name;
  }
}

}  // namespace
