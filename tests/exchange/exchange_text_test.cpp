#include "exchange/exchange_text.h"

#include <gtest/gtest.h>

namespace recordia {
namespace {

TEST(ExchangeText, EveryStoredByteButNulReadsBackAsItself) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  all.erase(all.find('"'), 1);  // stored text never holds one
  std::string utf8;
  append_cp437_as_utf8(utf8, all);
  std::string back;
  ASSERT_EQ(utf8_to_cp437(utf8, back, Unmappable::refuse).status, ToCp437::Status::ok);
  EXPECT_EQ(back, all);

  std::string nul;
  append_cp437_as_utf8(nul, std::string("a\0b", 3));
  EXPECT_EQ(nul, "a b");
}

TEST(ExchangeText, ConversionsToCodePage437) {
  struct Case {
    const char* what;
    std::string utf8;
    Unmappable policy;
    std::string bytes;
    ToCp437::Status status;
    char32_t refused;
    int replaced;
  };
  const Case cases[] = {
      {"accented letters of code page 437", "\xC3\xA9t\xC3\xA9 \xC3\x85", Unmappable::refuse,
       "\x82t\x82 \x8F", ToCp437::Status::ok, 0, 0},
      {"a double quote becomes an apostrophe", "a\"b", Unmappable::refuse, "a'b",
       ToCp437::Status::ok, 0, 0},
      {"look-alike Greek letters", "\xCE\xB2\xCE\xBC", Unmappable::refuse, "\xE1\xE6",
       ToCp437::Status::ok, 0, 0},
      {"refused: a letter code page 437 lacks",
       "ab\xC5\x82"
       "c",
       Unmappable::refuse, "ab", ToCp437::Status::no_such_character, 0x142, 0},
      {"refused: a tab", "a\tb", Unmappable::refuse, "a", ToCp437::Status::no_such_character, 9, 0},
      {"refused: a lone continuation byte", "a\x80", Unmappable::refuse, "a",
       ToCp437::Status::not_utf8, 0, 0},
      {"refused: an overlong form", "\xC0\xAF", Unmappable::refuse, "", ToCp437::Status::not_utf8,
       0, 0},
      {"nearest: accents go, ligatures spread",
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA \xC5\x93",
       Unmappable::nearest,
       "L\xA2"
       "dz oe",
       ToCp437::Status::ok, 0, 3},
      {"nearest: another script and a broken byte", "\xD0\x96\xFF", Unmappable::nearest, "??",
       ToCp437::Status::ok, 0, 2},
  };
  for (const Case& c : cases) {
    std::string out;
    ToCp437 got = utf8_to_cp437(c.utf8, out, c.policy);
    EXPECT_EQ(out, c.bytes) << c.what;
    EXPECT_EQ(got.status, c.status) << c.what;
    EXPECT_EQ(got.refused, c.refused) << c.what;
    EXPECT_EQ(got.replaced, c.replaced) << c.what;
  }
}

TEST(ExchangeText, AnOddCharacterIsFoundAtEveryOffset) {
  // Runs of plain ASCII are tested eight bytes at a time.
  for (std::size_t at = 0; at <= 20; ++at) {
    for (const std::string odd : {"\xC3\xA9", "\"", "\t", "\x7F"}) {
      std::string text = std::string(at, 'a') + odd + std::string(20 - at, 'b');
      std::string out;
      ToCp437 got = utf8_to_cp437(text, out, Unmappable::refuse);
      if (odd == "\xC3\xA9" || odd == "\"") {
        EXPECT_EQ(out,
                  std::string(at, 'a') + (odd == "\"" ? "'" : "\x82") + std::string(20 - at, 'b'));
      } else {
        EXPECT_EQ(got.status, ToCp437::Status::no_such_character) << at;
        EXPECT_EQ(out, std::string(at, 'a')) << at;
      }
    }
  }
}

}  // namespace
}  // namespace recordia
