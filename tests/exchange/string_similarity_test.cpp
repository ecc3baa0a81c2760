// The string similarities of the duplicate finder: Jaro-Winkler against the figures worked
// out by hand, the token measure of streets and companies, and the small edits of codes.
#include "exchange/string_similarity.h"

#include <gtest/gtest.h>

#include <string>

namespace recordia {
namespace {

TEST(StringSimilarity, JaroWinklerGivesTheKnownFigures) {
  const struct {
    const char* a;
    const char* b;
    double jaro;
    double jaro_winkler;
  } cases[] = {
      {"MARTHA", "MARHTA", 0.944, 0.961},  // one transposition, prefix MAR
      {"DWAYNE", "DUANE", 0.822, 0.840},
      {"DIXON", "DICKSONX", 0.767, 0.813},
      {"JOHN", "JOHN", 1.0, 1.0},
      {"ABC", "XYZ", 0.0, 0.0},
      {"", "", 1.0, 1.0},
      {"A", "", 0.0, 0.0},
      {"A", "A", 1.0, 1.0},
      {"AB", "BA", 0.0, 0.0},  // no match within the window of 0
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(jaro(c.a, c.b), c.jaro, 0.001) << c.a << " / " << c.b;
    EXPECT_NEAR(jaro_winkler(c.a, c.b), c.jaro_winkler, 0.001) << c.a << " / " << c.b;
    EXPECT_DOUBLE_EQ(jaro_winkler(c.a, c.b), jaro_winkler(c.b, c.a)) << "symmetric";
  }
}

TEST(StringSimilarity, LongTextsAreMeasuredAsShortOnesAre) {
  // Past the 64 characters of the bit masks the vector flags take over.
  const std::string a = std::string(70, 'A') + "XY";
  const std::string b = std::string(70, 'A') + "YX";
  EXPECT_GT(jaro_winkler(a, b), 0.99);
  EXPECT_LT(jaro_winkler(a, b), 1.0);
  EXPECT_DOUBLE_EQ(jaro_winkler(std::string(200, 'Q'), std::string(200, 'Q')), 1.0);
}

TEST(StringSimilarity, TokenSimilarityPairsWordsInAnyOrder) {
  const struct {
    const char* a;
    const char* b;
    double least;
    double most;
  } cases[] = {
      {"MAIN ST", "MAIN ST", 1.0, 1.0},
      {"MAIN ST", "ST MAIN", 1.0, 1.0},   // order does not matter
      {"MAIN ST", "MIAN ST", 0.9, 0.99},  // a typing error in one word
      {"MAIN ST", "MAIN", 0.5, 0.75},     // a word missing lowers it
      {"OAK AVE", "ELM RD", 0.0, 0.5},
      {"ROUTE 66", "ROUTE 67", 0.5, 0.5},  // numbers must be equal
      {"", "", 1.0, 1.0},
      {"MAIN", "", 0.0, 0.0},
  };
  for (const auto& c : cases) {
    const double s = token_similarity(c.a, c.b);
    EXPECT_GE(s, c.least) << c.a << " / " << c.b;
    EXPECT_LE(s, c.most) << c.a << " / " << c.b;
  }
}

TEST(StringSimilarity, OneTranspositionAndOneSubstitution) {
  EXPECT_TRUE(one_transposition("12345", "12435"));
  EXPECT_TRUE(one_transposition("12345", "21345"));
  EXPECT_TRUE(one_transposition("12345", "12354"));
  EXPECT_FALSE(one_transposition("12345", "12345"));
  EXPECT_FALSE(one_transposition("12345", "13425"));  // two characters moved
  EXPECT_FALSE(one_transposition("12345", "1234"));
  EXPECT_FALSE(one_transposition("12", "13"));
  EXPECT_TRUE(one_substitution("80202", "80203"));
  EXPECT_FALSE(one_substitution("80202", "80202"));
  EXPECT_FALSE(one_substitution("80202", "81203"));
  EXPECT_FALSE(one_substitution("80202", "8020"));
}

}  // namespace
}  // namespace recordia
