// Which fields of a data file's records hold what the duplicate finder compares: the name,
// the family name, the company, the street, the place and the postal code. They are read from
// the field captions (the MAIL layouts, or own names such as TOWN or POSTCODE), or named on
// the command line as "name=2,street=3,place=4,postcode=5".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/record_layout.h"

namespace recordia {

// Field indexes 0 to 5, or -1 for a part the layout does not hold.
struct DuplicateFields {
  int name = -1;    // a person's name (or, on a NAME/CO. field, a company's)
  int family = -1;  // the family name alone
  int company = -1;
  int street = -1;
  int place = -1;  // the locality, with the region
  int postcode = -1;
  bool place_holds_postcode = false;  // "city, state zip" in one field (CTY,ST,Z)
  bool operator==(const DuplicateFields&) const = default;
};

// The parts the captions name; an ATTN: field is the name of the person in a company's
// layout.
DuplicateFields duplicate_fields_of(const std::array<std::string, kFieldCount>& captions);

// True when the fields are enough to tell one person or company at one address: a name or a
// company, and a street, a place or a postal code.
bool tells_duplicates(const DuplicateFields& fields);

// The fields of a list of "PART=N" items separated by commas (PART one of name, family,
// company, street, place, postcode; N a field number 1 to 6); "place+postcode=4" names a
// field holding both. Nothing, with a message in error, when the list is not of that form.
std::optional<DuplicateFields> parse_duplicate_fields(std::string_view list, std::string& error);

// The list form of the fields ("name=2,street=3,..."), which parse_duplicate_fields reads.
std::string duplicate_fields_text(const DuplicateFields& fields);

}  // namespace recordia
