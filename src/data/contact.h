// A contact as address books hold it, in parts (UTF-8 texts), before it becomes a record of
// a data file's layout (data/contact_layout.h). Both the CSV files of address books and vCard
// cards are read into one.
#pragma once

#include <array>
#include <string>

#include "data/record_layout.h"

namespace recordia {

struct Contact {
  std::string full_name;  // as shown ("Dr. Ann Lee"); empty: made of the name parts
  std::string prefix, given, additional, family, suffix;
  std::string organisation;
  bool organisation_card = false;  // the card stands for the organisation itself (no person)
  std::string street, street_2, street_3;  // street lines, joined with ", " on the label
  std::string extended;                    // the extended address ("Bat. B", "Suite 4")
  std::string po_box;
  std::string locality, region, postal_code, country;
  std::string account;  // an account or customer number
  // Texts for one field as they stand (by field number - 1): the columns mapped by hand,
  // which always go to their field.
  std::array<std::string, kFieldCount> by_field;
  // The fields a vCard of this program carries for fields that no vCard property holds
  // (X-RECORDIA-FIELDn); they go to field n when the layout gives it no part of a contact
  // (an account number aside).
  std::array<std::string, kFieldCount> own_fields;
};

// The name as shown: full_name, else the parts "prefix given additional family suffix" joined
// by blanks.
std::string shown_name(const Contact& contact);

}  // namespace recordia
