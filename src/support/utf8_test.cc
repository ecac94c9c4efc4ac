#include "support/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace morbel {
namespace {

Str str(const std::string& v) { return Str::fromBytes(v.data(), v.size()); }

TEST(WholeCharacterCut, NeverSplitsAUtf8CharacterAtTheCut) {
  const std::string a(64, 'a');
  auto at = [&](size_t start, const std::string& bytes) { return a.substr(0, start) + bytes + "tail"; };
  struct Case {
    std::string text;
    size_t kept;  // bytes left by the cut at 64
  } cases[] = {
      {a.substr(0, 10), 10},
      {a + "b", 64},
      {at(62, "\xC3\xA9"), 64},              // é ends at the cut
      {at(63, "\xC3\xA9"), 63},              // é straddles it
      {at(62, "\xE2\x82\xAC"), 62},          // € with two bytes past the cut
      {at(63, "\xE2\x82\xAC"), 63},
      {at(61, "\xF0\x9F\x98\x80"), 61},      // a four-byte character, one to three bytes past
      {at(62, "\xF0\x9F\x98\x80"), 62},
      {at(63, "\xF0\x9F\x98\x80"), 63},
      {at(60, "\xF0\x9F\x98\x80"), 64},      // ends at the cut
      // Bytes of the PC character set, or broken sequences, are cut at 64.
      {at(63, "\x82\x82"), 64},              // é é in code page 437: no lead byte
      {at(63, "\xE0\x84\x82"), 64},          // α ä é: an overlong form
      {at(63, "\xC0\x80"), 64},              // an overlong NUL
      {at(63, "\xED\xA0\x80"), 64},          // a UTF-16 surrogate
      {at(63, "\xF4\x90\x80\x80"), 64},      // above U+10FFFF
      {at(63, "\xE2\x82"), 64},              // a sequence cut short by the next byte
      {at(60, "\x80\x80\x80\x80\x80"), 64},  // continuation bytes alone
      {at(62, "\xC3\xA9\xA9"), 64},          // é, then a stray continuation byte at 64
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholeCharacterCut(str(c.text), 64), c.kept) << c.text.substr(58, 10);
  }
}

TEST(Utf8, CharacterAtTheStart) {
  struct Case {
    const char* name;
    std::string bytes;
    Utf8 kind;
    uint8_t length;
    uint32_t codePoint;
  };
  const Case cases[] = {
      {"ASCII", "a\xc3", Utf8::character, 1, 'a'},
      {"control byte", "\x1b[", Utf8::character, 1, 0x1B},
      {"two bytes", "\xc3\xa9x", Utf8::character, 2, 0xE9},
      {"lowest two-byte", "\xc2\x80", Utf8::character, 2, 0x80},
      {"three bytes", "\xe2\x82\xac", Utf8::character, 3, 0x20AC},
      {"lowest three-byte", "\xe0\xa0\x80", Utf8::character, 3, 0x800},
      {"last before the surrogates", "\xed\x9f\xbf", Utf8::character, 3, 0xD7FF},
      {"four bytes", "\xf0\x9f\x98\x80", Utf8::character, 4, 0x1F600},
      {"highest", "\xf4\x8f\xbf\xbf", Utf8::character, 4, 0x10FFFF},
      {"continuation byte first", "\x80", Utf8::invalid, 0, 0},
      {"overlong two-byte leads", "\xc0\x80", Utf8::invalid, 0, 0},
      {"overlong C1", "\xc1\xbf", Utf8::invalid, 0, 0},
      {"overlong three-byte", "\xe0\x9f\xbf", Utf8::invalid, 0, 0},
      {"overlong four-byte", "\xf0\x8f\xbf\xbf", Utf8::invalid, 0, 0},
      {"surrogate", "\xed\xa0\x80", Utf8::invalid, 0, 0},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", Utf8::invalid, 0, 0},
      {"lead F5", "\xf5\x80\x80\x80", Utf8::invalid, 0, 0},
      {"lead FF", "\xff", Utf8::invalid, 0, 0},
      {"broken by ASCII", "\xc3" "a", Utf8::invalid, 0, 0},
      {"broken in the third byte", "\xe2\x82" "a", Utf8::invalid, 0, 0},
      {"a PC text byte before a letter", "\x82" "a", Utf8::invalid, 0, 0},
      {"cut after the lead", "\xe2", Utf8::incomplete, 0, 0},
      {"cut after two of four", "\xf0\x9f", Utf8::incomplete, 0, 0},
      {"cut after three of four", "\xf0\x9f\x98", Utf8::incomplete, 0, 0},
  };
  for (const Case& c : cases) {
    const Utf8Character found =
        utf8At(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(found.kind, c.kind) << c.name;
    if (c.kind != Utf8::character) continue;
    EXPECT_EQ(found.length, c.length) << c.name;
    EXPECT_EQ(found.codePoint, c.codePoint) << c.name;
  }
}

TEST(Utf8, EncodeGivesWhatReadingTakes) {
  for (const uint32_t codePoint : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xE9u, 0xD7FFu, 0xE000u,
                                   0xFFFFu, 0x10000u, 0x1F600u, 0x10FFFFu}) {
    uint8_t bytes[4];
    const size_t length = utf8Encode(codePoint, bytes);
    const Utf8Character read = utf8At(bytes, length);
    EXPECT_EQ(read.kind, Utf8::character) << codePoint;
    EXPECT_EQ(read.length, length) << codePoint;
    EXPECT_EQ(read.codePoint, codePoint) << codePoint;
  }
  uint8_t bytes[4];
  ASSERT_EQ(utf8Encode(0xE9, bytes), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 2), "\xc3\xa9");
}

}  // namespace
}  // namespace morbel
