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

}  // namespace
}  // namespace morbel
