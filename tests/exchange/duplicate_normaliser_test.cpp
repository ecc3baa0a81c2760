// The plain forms the duplicate finder compares, as tables of stored text and what it
// becomes.
#include "exchange/duplicate_normaliser.h"

#include <gtest/gtest.h>

#include "exchange/phonetic_key.h"

namespace recordia {
namespace {

TEST(DuplicateNormaliser, PlainTextFoldsCasePunctuationAndAccents) {
  const struct {
    std::string stored;  // code page 437
    std::string plain;
  } cases[] = {
      {"  Jon   Smith ", "JON SMITH"},
      {"O'Brien-Smith", "OBRIEN SMITH"},
      {"M\x81ller", "MULLER"},  // u-umlaut
      {"Stra\xE1"
       "e",
       "STRASSE"},  // sharp s
      {"\x8E"
       "rger \x90"
       "cole \x91sop",
       "ARGER ECOLE AESOP"},
      {"Pe\xA4"
       "a",
       "PENA"},  // n-tilde
      {"12, Main St.", "12 MAIN ST"},
      {"\xC4\xC4\xC4 line \xCD\xCD", "LINE"},  // box drawing separates
      {"\xFF", ""},                            // the mark of an emptied field
      {std::string(50, '\x81'), std::string(50, 'U')},
  };
  for (const auto& c : cases) EXPECT_EQ(plain_text(c.stored), c.plain) << c.stored;
}

TEST(DuplicateNormaliser, StreetsTakeOneFormOfTheirWordsAndTheHouseNumberApart) {
  const struct {
    const char* stored;
    const char* street;
    const char* house;
  } cases[] = {
      {"12 Main Street", "MAIN ST", "12"},
      {"12 Main St.", "MAIN ST", "12"},
      {"12a North Oak Avenue", "N OAK AVE", "12A"},
      {"12 A Oak Ave", "OAK AVE", "12A"},
      {"Hauptstra\xE1"
       "e 5",
       "HAUPT ST", "5"},
      {"Hauptstr. 5", "HAUPT ST", "5"},
      {"Haupt Str. 5", "HAUPT ST", "5"},
      {"Marktplatz 3", "MARKT PL", "3"},
      {"Lindenweg 14", "LINDEN WEG", "14"},
      {"PO Box 17", "PO BOX", "17"},
      {"Main Street", "MAIN ST", ""},
      {"7 Rd", "RD", "7"},  // a street word is no house letter
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const StreetParts parts = street_parts(c.stored);
    EXPECT_EQ(parts.street, c.street) << c.stored;
    EXPECT_EQ(parts.house_number, c.house) << c.stored;
  }
}

TEST(DuplicateNormaliser, PlacesAndPostcodes) {
  EXPECT_EQ(normal_place("Saint Louis, Missouri"), "ST LOUIS MO");
  EXPECT_EQ(normal_place("St. Louis, MO"), "ST LOUIS MO");
  EXPECT_EQ(normal_place("Denver, Colorado"), "DENVER CO");
  const struct {
    const char* stored;
    const char* code;
  } codes[] = {
      {"80202", "80202"},
      {" 80202-1234", "80202"},  // ZIP+4
      {"D-80331", "80331"},      // country prefix
      {"8O2O2", "80202"},        // letters read as the digits they look like
      {"SW1A 1AA", "SW1A1AA"},   // a code of letters and digits stays
      {"", ""},
  };
  for (const auto& c : codes) EXPECT_EQ(normal_postcode(c.stored), c.code) << c.stored;
  const struct {
    const char* stored;
    const char* place;
    const char* code;
  } split[] = {
      {"Denver, CO 80202", "DENVER CO", "80202"},
      {"Denver, Colorado 80202-1234", "DENVER CO", "80202"},
      {"80331 M\x81nchen", "MUNCHEN", "80331"},
      {"Denver", "DENVER", ""},
  };
  for (const auto& c : split) {
    const PlaceAndCode parts = split_place_and_code(c.stored);
    EXPECT_EQ(parts.place, c.place) << c.stored;
    EXPECT_EQ(parts.postcode, c.code) << c.stored;
  }
}

TEST(DuplicateNormaliser, PersonNames) {
  const struct {
    const char* name;
    const char* family_field;
    const char* family;
    const char* given;
  } cases[] = {
      {"John Smith", "", "SMITH", "JOHN"},
      {"Jon Smith", "", "SMITH", "JOHN"},  // a familiar form as its formal name
      {"Bill Smith", "", "SMITH", "WILLIAM"},
      {"Smith, John", "", "SMITH", "JOHN"},
      {"Mr. John A. Smith Jr.", "", "SMITH", "JOHN A"},
      {"Dr. Hans van der Berg", "", "VANDERBERG", "JOHANNES"},
      {"John Smith", "Smith", "SMITH", "JOHN"},
      {"John", "Smith", "SMITH", "JOHN"},
      {"J0HN SM1TH", "", "SMITH", "JOHN"},  // digits read as letters
      {"Smith", "", "SMITH", ""},
      {"ATTN: Ann Lee", "", "LEE", "ANN"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const PersonName name = person_name(c.name, c.family_field);
    EXPECT_EQ(name.family, c.family) << c.name;
    EXPECT_EQ(name.given, c.given) << c.name;
  }
}

TEST(DuplicateNormaliser, Companies) {
  EXPECT_EQ(normal_company("Acme Tools, Inc."), "ACME TOOLS");
  EXPECT_EQ(normal_company("The Acme Tools Company"), "ACME TOOLS");
  EXPECT_EQ(normal_company("M\x81ller & S\x94hne GmbH & Co. KG"), "MULLER SOHNE");
  EXPECT_EQ(normal_company("Inc."), "INC");  // nothing but a legal form stays as it is
  EXPECT_TRUE(looks_like_company("Acme Tools Inc"));
  EXPECT_TRUE(looks_like_company("Smith & Sons"));
  EXPECT_FALSE(looks_like_company("John Smith"));
  EXPECT_FALSE(looks_like_company("Anna and Peter Smith"));
}

TEST(DuplicateNormaliser, PhoneticKeysOfNamesThatSoundAlike) {
  auto text = [](std::uint32_t key) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(key >> shift);
    return s;
  };
  EXPECT_EQ(text(phonetic_key("ROBERT")), "R163");
  EXPECT_EQ(text(phonetic_key("RUPERT")), "R163");
  EXPECT_EQ(text(phonetic_key("ASHCRAFT")), "A261");  // H does not separate S and C
  EXPECT_EQ(text(phonetic_key("TYMCZAK")), "T522");
  EXPECT_EQ(text(phonetic_key("PFISTER")), "P236");
  EXPECT_EQ(text(phonetic_key("LEE")), "L000");
  EXPECT_EQ(phonetic_key("SMITH"), phonetic_key("SMYTH"));
  EXPECT_EQ(phonetic_key("MEYER"), phonetic_key("MAIER"));
  EXPECT_EQ(phonetic_key(""), 0u);
  EXPECT_EQ(phonetic_key("123"), 0u);
}

}  // namespace
}  // namespace recordia
