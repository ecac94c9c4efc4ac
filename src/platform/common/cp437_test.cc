#include "platform/common/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::common::cp437FromGlyph;
using platform::common::cp437Glyph;
using platform::common::cp437Utf8;

std::string utf8(uint8_t character) {
  uint8_t text[3] = {0, 0, 0};
  const size_t count = cp437Utf8(character, text);
  return std::string(reinterpret_cast<const char*>(text), count);
}

// Decodes one UTF-8 character of 1 to 3 bytes; 0xFFFFFFFF when it is not well formed.
uint32_t decoded(const std::string& text) {
  const auto b = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  if (text.size() == 1 && b(0) < 0x80) return b(0);
  if (text.size() == 2 && b(0) >= 0xC2 && b(0) <= 0xDF && (b(1) & 0xC0) == 0x80) {
    return (b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu);
  }
  if (text.size() == 3 && (b(0) & 0xF0) == 0xE0 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) {
    const uint32_t code = (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
    return code >= 0x800 ? code : 0xFFFFFFFF;
  }
  return 0xFFFFFFFF;
}

TEST(Cp437, GlyphsAndTheirUtf8) {
  struct Case {
    uint8_t character;
    uint16_t glyph;
    const char* utf8;
  };
  const Case cases[] = {
      {0x00, 0x0020, " "},             // NUL shows as a blank
      {0x01, 0x263A, "\u263A"},        // the control bytes show their PC glyphs
      {0x07, 0x2022, "\u2022"},
      {0x0A, 0x25D9, "\u25D9"},
      {0x0D, 0x266A, "\u266A"},
      {0x1B, 0x2190, "\u2190"},        // ESC: an arrow, never an escape sequence
      {0x1F, 0x25BC, "\u25BC"},
      {0x20, 0x0020, " "},
      {0x41, 0x0041, "A"},
      {0x7E, 0x007E, "~"},
      {0x7F, 0x2302, "\u2302"},
      {0x80, 0x00C7, "\u00C7"},
      {0x82, 0x00E9, "\u00E9"},
      {0x9B, 0x00A2, "\u00A2"},        // would be CSI as a Latin-1 byte
      {0x9E, 0x20A7, "\u20A7"},
      {0xB0, 0x2591, "\u2591"},
      {0xC9, 0x2554, "\u2554"},
      {0xE1, 0x00DF, "\u00DF"},
      {0xE3, 0x03C0, "\u03C0"},
      {0xFE, 0x25A0, "\u25A0"},
      {0xFF, 0x00A0, "\u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437Glyph(c.character), c.glyph) << int{c.character};
    EXPECT_EQ(utf8(c.character), c.utf8) << int{c.character};
  }
}

TEST(Cp437, EveryByteShowsAsWellFormedUtf8WithoutAControlCharacter) {
  for (unsigned c = 0; c < 256; ++c) {
    const uint16_t glyph = cp437Glyph(static_cast<uint8_t>(c));
    EXPECT_GE(glyph, 0x20) << c;
    EXPECT_FALSE(glyph >= 0x7F && glyph <= 0x9F) << c;
    EXPECT_EQ(decoded(utf8(static_cast<uint8_t>(c))), glyph) << c;
  }
}

TEST(Cp437, GlyphsBackToTheUpperHalf) {
  for (unsigned c = 0x80; c < 256; ++c) {
    uint8_t back = 0;
    EXPECT_TRUE(cp437FromGlyph(cp437Glyph(static_cast<uint8_t>(c)), back)) << c;
    EXPECT_EQ(back, c);
  }
  // Characters without a byte of the upper half: the lower half's glyphs, ASCII, the euro sign,
  // beyond the basic plane.
  for (const uint32_t code : {0x263Au, 0x2302u, 0x41u, 0x20ACu, 0x1F600u, 0u}) {
    uint8_t back = 0x55;
    EXPECT_FALSE(cp437FromGlyph(code, back)) << code;
    EXPECT_EQ(back, 0x55);
  }
}

}  // namespace
