// Which fields the duplicate finder compares: from the captions of the field-name sub-sets and
// of own field names, and from --fields.
#include "exchange/duplicate_fields.h"

#include <gtest/gtest.h>

#include "data/field_names.h"

namespace recordia {
namespace {

DuplicateFields fields(int name, int family, int company, int street, int place, int postcode,
                       bool place_holds_postcode = false) {
  return {name, family, company, street, place, postcode, place_holds_postcode};
}

TEST(DuplicateFields, FromTheCaptions) {
  const struct {
    const char* layout;
    std::array<std::string, kFieldCount> captions;
    DuplicateFields expected;
    bool tells;
  } cases[] = {
      {"MAIL-1", subset_captions(1, {}), fields(1, 5, -1, 2, 3, 4), true},
      {"MAIL-2", subset_captions(2, {}), fields(0, 5, 1, 2, 3, 4), true},
      {"GENERIC", subset_captions(3, {}), fields(-1, -1, -1, -1, -1, -1), false},
      {"INVENTORY", subset_captions(4, {}), fields(-1, -1, -1, -1, -1, -1), false},
      {"'LEDGERLY' 'MAIL': ATTN: is the person, CTY,ST,Z the place and code",
       subset_captions(7, {}), fields(4, 5, 1, 2, 3, -1, true), true},
      {"own names",
       {"CLIENT  ", "SURNAME ", "STREET  ", "TOWN    ", "POSTCODE", "NOTES   "},
       fields(-1, 1, -1, 2, 3, 4),
       true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(duplicate_fields_of(c.captions), c.expected) << c.layout;
    EXPECT_EQ(tells_duplicates(duplicate_fields_of(c.captions)), c.tells) << c.layout;
  }
}

TEST(DuplicateFields, FromTheCommandLine) {
  std::string error;
  EXPECT_EQ(parse_duplicate_fields("name=1,street=3,place=4,postcode=5", error),
            fields(0, -1, -1, 2, 3, 4));
  EXPECT_EQ(parse_duplicate_fields("company=2,place+postcode=4,family=6", error),
            fields(-1, 5, 1, -1, 3, -1, true));
  EXPECT_EQ(duplicate_fields_text(fields(-1, 5, 1, -1, 3, -1, true)),
            "family=6,company=2,place+postcode=4");
  const struct {
    const char* list;
    const char* error;
  } refused[] = {
      {"", "--fields: no fields named"},
      {"name=0", "--fields: \"name=0\" is not PART=N with N a field 1 to 6"},
      {"name=12", "--fields: \"name=12\" is not PART=N with N a field 1 to 6"},
      {"name", "--fields: \"name\" is not PART=N with N a field 1 to 6"},
      {"name=1,", "--fields: \"\" is not PART=N with N a field 1 to 6"},
      {"town=4",
       "--fields: \"town\" is no part (name, family, company, street, place, postcode, "
       "place+postcode)"},
  };
  for (const auto& r : refused) {
    error.clear();
    EXPECT_FALSE(parse_duplicate_fields(r.list, error)) << r.list;
    EXPECT_EQ(error, r.error) << r.list;
  }
}

}  // namespace
}  // namespace recordia
