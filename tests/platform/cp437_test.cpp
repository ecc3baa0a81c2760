#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace recordia {
namespace {

TEST(Cp437Test, ShowsBytesAsCodePage437Draws) {
  struct {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0, U' '},        {1, U'\u263A'},   {2, U'\u263B'},   {7, U'\u2022'},   {13, U'\u266A'},
      {16, U'\u25BA'},  {27, U'\u2190'},  {31, U'\u25BC'},  {32, U' '},       {65, U'A'},
      {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {129, U'\u00FC'}, {158, U'\u20A7'},
      {176, U'\u2591'}, {179, U'\u2502'}, {191, U'\u2510'}, {192, U'\u2514'}, {196, U'\u2500'},
      {205, U'\u2550'}, {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'}, {220, U'\u2584'},
      {223, U'\u2580'}, {224, U'\u03B1'}, {225, U'\u00DF'}, {254, U'\u25A0'}, {255, U' '},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(c.byte)), c.glyph) << c.byte;
}

TEST(Cp437Test, EveryVisibleByteComesBackFromItsGlyph) {
  std::set<char32_t> glyphs;
  // 0 and 255 are left out because both draw a blank, the glyph of 32, and so could not come back
  // to themselves.
  for (int b = 1; b <= 254; ++b) {
    char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(b));
    // insert reports false in second when the glyph is already in the set, which would make the
    // way back ambiguous.
    EXPECT_TRUE(glyphs.insert(glyph).second) << "two bytes share the glyph of " << b;
    EXPECT_EQ(unicode_to_cp437(glyph), std::optional<std::uint8_t>(b)) << b;
  }
}

TEST(Cp437Test, InputMapsBlanksLookAlikesAndRefusesTheRest) {
  EXPECT_EQ(unicode_to_cp437(U' '), std::optional<std::uint8_t>(32));
  EXPECT_EQ(unicode_to_cp437(U'\u00A0'), std::optional<std::uint8_t>(255));
  // Some input is taken for a character that looks like it: the Greek beta goes to 225, although
  // that byte is drawn as the sharp s.
  EXPECT_EQ(unicode_to_cp437(U'\u03B2'), std::optional<std::uint8_t>(225));
  EXPECT_EQ(unicode_to_cp437(U'\u03BC'), std::optional<std::uint8_t>(230));
  EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt);  // euro sign
  // NUL is refused as input, although byte 0 can be drawn.
  EXPECT_EQ(unicode_to_cp437(U'\u0000'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437(U'\U0001F600'), std::nullopt);
}

TEST(Cp437Test, TextsConvertToUtf8) {
  EXPECT_EQ(cp437_to_utf8("A\xC4\xDB\xDC\xDF\x10 \x81"), "A\u2500\u2588\u2584\u2580\u25BA \u00FC");
  EXPECT_EQ(cp437_to_utf8(std::string("\0\xFF", 2)), "  ");
  std::string four;
  append_utf8(four, U'\U0001F600');
  EXPECT_EQ(four, "\xF0\x9F\x98\x80");
}

TEST(Cp437Test, WithoutUtf8LinesAndBlocksUseTheAlternateSetAndTheRestLookAlikes) {
  struct Case {
    std::uint8_t byte;
    std::string_view acs_letters;
    char look_alike;
  };
  const Case cases[] = {
      {'A', "", 'A'},  {0, "", ' '},    {255, "", ' '},  {16, "", '>'},    {127, "", '^'},
      {196, "q", '-'}, {205, "q", '='}, {179, "x", '|'}, {186, "x", '|'},  {218, "l", '+'},
      {191, "k", '+'}, {192, "m", '+'}, {217, "j", '+'}, {197, "n", '+'},  {195, "t", '+'},
      {180, "u", '+'}, {193, "v", '+'}, {194, "w", '+'}, {219, "0a", '#'}, {220, "s", '_'},
      {223, "o", '-'}, {177, "a", '#'}, {130, "", 'e'},  {154, "", 'U'},   {165, "", 'N'},
      {225, "", 'B'},  {248, "", 'o'},  {254, "", '#'},
  };
  for (const Case& c : cases) {
    AsciiTerminalForm form = cp437_ascii_form(c.byte);
    EXPECT_EQ(form.acs_letters, c.acs_letters) << int(c.byte);
    EXPECT_EQ(form.look_alike, c.look_alike) << int(c.byte);
  }
  for (int b = 0; b < 256; ++b) {
    AsciiTerminalForm form = cp437_ascii_form(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(form.look_alike >= 32 && form.look_alike <= 126) << b;
    // Every line, box and block character has an alternate-set letter; nothing else has.
    EXPECT_EQ(!form.acs_letters.empty(), b >= 176 && b <= 223) << b;
  }
  EXPECT_EQ(cp437_to_ascii("Caf\x82 \xDA\xC4\xBF"), "Cafe +-+");
}

}  // namespace
}  // namespace recordia
