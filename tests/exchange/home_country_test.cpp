// Which country an address names, and which is the user's own.
#include "exchange/home_country.h"

#include <gtest/gtest.h>

namespace recordia {
namespace {

TEST(HomeCountry, CountriesAreKnownByCodeAndName) {
  const struct {
    const char* name;
    const char* code;
  } cases[] = {
      {"DE", "DE"},
      {"deu", "DE"},
      {"Germany", "DE"},
      {"Deutschland", "DE"},
      {"\xC3\x96sterreich", "AT"},
      {"OSTERREICH", "AT"},
      {"United States", "US"},
      {"U.S.A.", "US"},
      {"usa", "US"},
      {"United Kingdom", "GB"},
      {"UK", "GB"},
      {"Great Britain", "GB"},
      {"France", "FR"},
      {"Espa\xC3\xB1"
       "a",
       "ES"},
      {"\xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F", "RU"},
      {"Holland", "NL"},
      {"Atlantis", ""},
      {"", ""},
      {" . ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(country_code_of(c.name), c.code) << c.name;
  EXPECT_EQ(english_country_name("RU"), "Russia");
}

TEST(HomeCountry, TheUsersCountryFromTheSettingElseTheLocale) {
  const struct {
    const char *recordia_country, *lc_all, *lc_address, *lang;
    const char* code;
  } cases[] = {
      {"DE", "en_US.UTF-8", nullptr, nullptr, "DE"},
      {"France", nullptr, nullptr, "en_GB.UTF-8", "FR"},
      {"", nullptr, nullptr, "de_AT.UTF-8", "AT"},
      {"Atlantis", nullptr, nullptr, "en_GB.UTF-8", "GB"},  // not known: the locale's
      {nullptr, "fr_CH.UTF-8@euro", "de_DE.UTF-8", "en_US", "CH"},
      {nullptr, nullptr, "de_DE.UTF-8", "en_US", "DE"},
      {nullptr, "C", nullptr, "en_US.UTF-8", ""},  // LC_ALL rules, and says no country
      {nullptr, nullptr, nullptr, "POSIX", ""},
      {nullptr, nullptr, nullptr, nullptr, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(own_country_code(c.recordia_country, c.lc_all, c.lc_address, c.lang), c.code)
        << (c.recordia_country ? c.recordia_country : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(HomeCountry, AnAddressAbroadIsOneInAnotherOrAnUnknownCountry) {
  EXPECT_FALSE(is_foreign_country("Germany", "DE"));
  EXPECT_FALSE(is_foreign_country("deutschland", "DE"));
  EXPECT_FALSE(is_foreign_country("", "DE"));
  EXPECT_TRUE(is_foreign_country("France", "DE"));
  EXPECT_TRUE(is_foreign_country("Atlantis", "DE"));  // kept: nothing is lost
  EXPECT_TRUE(is_foreign_country("Germany", ""));     // the user's country not known
}

}  // namespace
}  // namespace recordia
