// A contact placed into a layout by its captions: the country rule, the street lines and the
// extended address where they fit, and what finds no place.
#include "exchange/contact_layout.h"

#include <gtest/gtest.h>

#include "data/field_names.h"

namespace recordia {
namespace {

using Fields = std::array<std::string, kFieldCount>;

Contact lee() {
  Contact c;
  c.given = "Ann";
  c.family = "Lee";
  c.organisation = "Harbour Books";
  c.street = "12 rue de la Paix";
  c.locality = "Paris";
  c.postal_code = "75002";
  c.country = "FRANCE";
  return c;
}

TEST(ContactLayout, RolesComeFromTheCaptions) {
  using R = FieldRole;
  EXPECT_EQ(layout_roles(subset_captions(1, {})),
            (LayoutRoles{R::account, R::name_or_company, R::street, R::locality, R::postal_code,
                         R::family_name}));
  EXPECT_EQ(layout_roles(subset_captions(2, {})),
            (LayoutRoles{R::person_name, R::company, R::street, R::locality, R::postal_code,
                         R::family_name}));
  EXPECT_EQ(layout_roles(subset_captions(7, {})),
            (LayoutRoles{R::account, R::company, R::street, R::locality_with_code, R::person_name,
                         R::family_name}));
  // Own field names by the words people use; the second of a role gets none.
  EXPECT_EQ(
      layout_roles({"CLIENT  ", "TOWN    ", "POSTCODE", "COUNTRY ", "CITY    ", "SURNAME "}),
      (LayoutRoles{R::none, R::locality, R::postal_code, R::country, R::none, R::family_name}));
  EXPECT_EQ(layout_roles(subset_captions(2, {})), kMail2Roles);
  EXPECT_FALSE(holds_contacts(layout_roles(subset_captions(3, {}))));
  EXPECT_TRUE(holds_contacts(layout_roles(subset_captions(9, {}))));
}

TEST(ContactLayout, AForeignCountryGoesAfterThePostalCodeElseOnTheLocalityLine) {
  const struct {
    const char* what;
    int subset;
    bool foreign;
    std::string postal_code;
    Fields fields;
    std::vector<std::string> left_out;
  } cases[] = {
      {"the user's own country is left off",
       2,
       false,
       "75002",
       {"Ann Lee", "Harbour Books", "12 rue de la Paix", "Paris", "75002", "Lee"},
       {}},
      {"abroad: after the postal code",
       2,
       true,
       "75002",
       {"Ann Lee", "Harbour Books", "12 rue de la Paix", "Paris", "75002 FRANCE", "Lee"},
       {}},
      {"no room after the postal code: on the locality line",
       2,
       true,
       std::string(44, '9'),
       {"Ann Lee", "Harbour Books", "12 rue de la Paix", "Paris, FRANCE", std::string(44, '9'),
        "Lee"},
       {}},
      {"CTY,ST,Z: the code and the country on that line",
       7,
       true,
       "75002",
       {"", "Harbour Books", "12 rue de la Paix", "Paris 75002 FRANCE", "Ann Lee", "Lee"},
       {}},
      {"MAIL-1: the person in NAME/CO., the company left out",
       1,
       false,
       "75002",
       {"", "Ann Lee", "12 rue de la Paix", "Paris", "75002", "Lee"},
       {"organisation"}},
  };
  for (const auto& c : cases) {
    Contact contact = lee();
    contact.postal_code = c.postal_code;
    PlacedContact placed =
        place_contact(contact, layout_roles(subset_captions(c.subset, {})), c.foreign);
    EXPECT_EQ(placed.fields, c.fields) << c.what;
    EXPECT_EQ(placed.left_out, c.left_out) << c.what;
  }
  // No room on either line: the country is left out and said to be.
  Contact full = lee();
  full.postal_code = std::string(44, '9');
  full.locality = std::string(44, 'P');
  PlacedContact placed = place_contact(full, layout_roles(subset_captions(2, {})), true);
  EXPECT_EQ(placed.fields[3], full.locality);
  EXPECT_EQ(placed.left_out, std::vector<std::string>{"country"});
}

TEST(ContactLayout, StreetLinesAndTheExtendedAddressJoinWhileTheyFit) {
  const struct {
    const char* what;
    std::string street, street_2, extended;
    std::string field;
    std::vector<std::string> left_out;
  } cases[] = {
      {"one line", "1 Quay St", "", "", "1 Quay St", {}},
      {"two lines", "1 Quay St", "Floor 2", "", "1 Quay St, Floor 2", {}},
      {"the extended address after them",
       "1 Quay St",
       "Floor 2",
       "B\x83t. B",
       "1 Quay St, Floor 2, B\x83t. B",
       {}},
      {"exactly 50",
       std::string(40, 's'),
       std::string(8, 't'),
       "",
       std::string(40, 's') + ", " + std::string(8, 't'),
       {}},
      {"a second line that does not fit",
       std::string(40, 's'),
       std::string(9, 't'),
       "x",
       std::string(40, 's') + ", x",
       {"street line 2"}},
      {"an extended address that does not fit",
       std::string(48, 's'),
       "",
       "B",
       std::string(48, 's'),
       {"extended address"}},
      {"an extended address alone", "", "", "Bldg 7", "Bldg 7", {}},
  };
  for (const auto& c : cases) {
    Contact contact;
    contact.street = c.street;
    contact.street_2 = c.street_2;
    contact.extended = c.extended;
    PlacedContact placed = place_contact(contact, layout_roles(subset_captions(2, {})), false);
    EXPECT_EQ(placed.fields[2], c.field) << c.what;
    EXPECT_EQ(placed.left_out, c.left_out) << c.what;
  }
}

TEST(ContactLayout, AnOrganisationCardHasNoPersonsName) {
  Contact c;
  c.full_name = c.organisation = "Harbour Books";
  c.organisation_card = true;
  EXPECT_EQ(place_contact(c, layout_roles(subset_captions(2, {})), false).fields,
            (Fields{"", "Harbour Books", "", "", "", ""}));
  EXPECT_EQ(place_contact(c, layout_roles(subset_captions(1, {})), false).fields,
            (Fields{"", "Harbour Books", "", "", "", ""}));
}

}  // namespace
}  // namespace recordia
