// Where the parts of a contact go in a data file's layout: each field's role is read from its
// caption (the captions of the MAIL layouts, or own field names such as TOWN or POSTCODE), and
// a contact is placed into those fields.
//
// - The name (the full name, else its parts "given family") goes to the name field; on a
//   NAME/CO. field the name, else the organisation.
// - The street lines are joined with ", " while they fit in a field, then the extended address
//   and the PO box where they fit.
// - Locality and region make "locality, region" (and " postal code" on a CTY,ST,Z field) unless
//   the layout has fields of their own for them.
// - A country other than the user's own is kept, in capitals, after the postal code when it
//   fits there, else on the locality line.
// What finds no place is named in the result, so that the import can say what it left out.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "exchange/contact.h"

namespace recordia {

enum class FieldRole {
  none,
  account,
  name_or_company,
  person_name,
  company,
  street,
  locality,
  locality_with_code,  // "locality, region postal code" in one field (CTY,ST,Z)
  region,
  postal_code,
  country,
  family_name,
};

using LayoutRoles = std::array<FieldRole, kFieldCount>;

// The role of each field of a layout from its six captions (code page 437, blanks around
// them ignored). A role is given to the first field whose caption names it.
LayoutRoles layout_roles(const std::array<std::string, kFieldCount>& captions);

// The roles of MAIL-2 (NAME, COMPANY, ADDRESS, CITY,ST., ZIP CODE, LAST NM.): where contacts go
// in a layout that holds none of their parts.
constexpr LayoutRoles kMail2Roles = {FieldRole::person_name, FieldRole::company,
                                     FieldRole::street,      FieldRole::locality,
                                     FieldRole::postal_code, FieldRole::family_name};

// True when some field of the layout holds a part of a contact (a name, company or address).
bool holds_contacts(const LayoutRoles& roles);

// The fields of a contact whose texts are code page 437 (country already in capitals), and
// the names of its parts that found no place ("organisation", "country", ...). A field may be
// longer than 50 characters; foreign_country: the country is not the user's own.
struct PlacedContact {
  RecordFields fields;
  // The characters each field's texts lost before they got here (Contact::lost).
  std::array<std::uint64_t, kFieldCount> lost{};
  std::vector<std::string> left_out;
  // Working storage, kept from contact to contact.
  std::string street, locality, name, po_box;
};
PlacedContact place_contact(const Contact& contact, const LayoutRoles& roles, bool foreign_country);
// The same into placed, whose storage is used again (what it held before is replaced).
void place_contact(const Contact& contact, const LayoutRoles& roles, bool foreign_country,
                   PlacedContact& placed);

}  // namespace recordia
