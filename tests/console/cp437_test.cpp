/*
 * Checks the conversion between code page 437 bytes and Unicode in both directions, and from there
 * to UTF-8. Drawing gives every byte tested a glyph, control codes included, while input accepts
 * only characters that have a byte and returns no value for the rest. The round trip ties the two
 * directions together.
 */
#include "shell/console/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace recordia {
namespace {

TEST(Cp437Test, ShowsBytesAsCodePage437Draws) {
  struct {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0, U' '},     {1, U'\u263A'}, {2, U'\u263B'}, {7, U'\u2022'}, {13, U'\u266A'},
      {16, U'\u25BA'}, {27, U'\u2190'}, {31, U'\u25BC'}, {32, U' '},   {65, U'A'},
      {126, U'~'},   {127, U'\u2302'}, {128, U'\u00C7'}, {129, U'\u00FC'}, {158, U'\u20A7'},
      {176, U'\u2591'}, {179, U'\u2502'}, {191, U'\u2510'}, {192, U'\u2514'}, {196, U'\u2500'},
      {205, U'\u2550'}, {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'}, {220, U'\u2584'},
      {223, U'\u2580'}, {224, U'\u03B1'}, {225, U'\u00DF'}, {254, U'\u25A0'}, {255, U' '},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(c.byte)), c.glyph) << c.byte;
}

// Bytes 0 and 255 are left out because both draw as a blank, the glyph of byte 32, and so could
// not come back from it. The set proves that no other two bytes share a glyph.
TEST(Cp437Test, EveryVisibleByteComesBackFromItsGlyph) {
  std::set<char32_t> glyphs;
  for (int b = 1; b <= 254; ++b) {
    char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(glyphs.insert(glyph).second) << "two bytes share the glyph of " << b;
    EXPECT_EQ(unicode_to_cp437(glyph), std::optional<std::uint8_t>(b)) << b;
  }
}

// Several characters may lead to one byte: Greek beta gives 225, which is drawn as the German
// sharp s.
TEST(Cp437Test, InputMapsBlanksLookAlikesAndRefusesTheRest) {
  EXPECT_EQ(unicode_to_cp437(U' '), std::optional<std::uint8_t>(32));
  EXPECT_EQ(unicode_to_cp437(U'\u00A0'), std::optional<std::uint8_t>(255));
  EXPECT_EQ(unicode_to_cp437(U'\u03B2'), std::optional<std::uint8_t>(225));
  EXPECT_EQ(unicode_to_cp437(U'\u03BC'), std::optional<std::uint8_t>(230));
  EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(unicode_to_cp437(U'\u0000'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437(U'\U0001F600'), std::nullopt);
}

TEST(Cp437Test, TextsConvertToUtf8) {
  EXPECT_EQ(cp437_to_utf8("A\xC4\xDB\xDC\xDF\x10 \x81"),
            "A\u2500\u2588\u2584\u2580\u25BA \u00FC");
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once.
  EXPECT_EQ(cp437_to_utf8(std::string("\0\xFF", 2)), "  ");
  std::string four;
  // Code points above U+FFFF take four bytes in UTF-8, a length that no code page 437 glyph needs.
  append_utf8(four, U'\U0001F600');
  EXPECT_EQ(four, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace recordia
