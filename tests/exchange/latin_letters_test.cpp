// The one character rule: Latin text keeps what code page 437 has and loses the other
// accents; another script is transliterated whole; only what has no Latin form becomes "?".
#include "exchange/latin_letters.h"

#include <gtest/gtest.h>

#include "exchange/exchange_text.h"

namespace recordia {
namespace {

TEST(LatinLetters, EachTextByTheRule) {
  const struct {
    const char* what;
    std::string utf8;
    std::string cp437;
    int changed;
    int unknown;
  } cases[] = {
      {"ASCII as it stands", "Ann Lee, 12 Pier Rd", "Ann Lee, 12 Pier Rd", 0, 0},
      {"letters code page 437 has", "M\xC3\xBCller Fran\xC3\xA7ois", "M\x81ller Fran\x87ois", 0, 0},
      {"other accents go, kept ones stay", "Dvo\xC5\x99\xC3\xA1k", "Dvor\xA0k", 1, 0},
      {"a ligature and a stroke; the o with acute is code page 437's",
       "\xC5\x93uvre \xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "oeuvre L\xA2"
       "dz",
       3, 0},
      {"Greek, as a whole",
       "\xCE\x93\xCE\xB9\xCE\xAC\xCE\xBD\xCE\xBD\xCE\xB7\xCF\x82 "
       "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF"
       "\xCF\x82",
       "Giannes Papadopoulos", 19, 0},
      {"Cyrillic",
       "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB0",
       "Anna Ivanova", 11, 0},
      {"Han", "\xE5\x8C\x97\xE4\xBA\xAC", "bei jing", 2, 0},
      {"a Latin word with Greek letters: accents go there too", "Caf\xC3\xA9 \xCE\xBB", "Cafe l", 2,
       0},
      {"Greek letters code page 437 has, alone, stay", "\xCE\xA3\xCF\x80\xCE\xB1", "\xE4\xE3\xE0",
       0, 0},
      {"no Latin form", "Ann \xF0\x9F\x98\x80!", "Ann ?!", 0, 1},
      {"a double quote and a tab", "\"Bay\"\tshop", "'Bay' shop", 0, 0},
      {"a byte that is not UTF-8",
       "a\xFF"
       "b",
       "a?b", 0, 1},
      {"a no-break space",
       "a\xC2\xA0"
       "b",
       "a\xFF"
       "b",
       0, 0},
  };
  for (const auto& c : cases) {
    std::string out;
    LatinChanges changes = append_latin_cp437(c.utf8, out);
    EXPECT_EQ(out, c.cp437) << c.what;
    EXPECT_EQ(changes.changed, c.changed) << c.what;
    EXPECT_EQ(changes.unknown, c.unknown) << c.what;
  }
  std::string out;
  EXPECT_EQ(append_latin_cp437("x\xF0\x9F\x98\x80", out).first_unknown, U'\U0001F600');
}

TEST(LatinLetters, EveryByteCodePage437ShowsReadsBackAsItself) {
  // What an export writes of each stored byte (the glyphs of 1-31 and 127 among them).
  for (int b = 1; b < 255; ++b) {
    if (b == '"') continue;
    std::string utf8;
    const std::string stored(1, static_cast<char>(b));
    append_cp437_as_utf8(utf8, stored);
    std::string out;
    append_latin_cp437(utf8, out);
    EXPECT_EQ(out, stored) << b;
  }
}

}  // namespace
}  // namespace recordia
