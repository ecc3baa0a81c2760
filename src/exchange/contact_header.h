// The header row of an address book's CSV file: which part of a contact each column holds.
//
// Knows the headers the common exporters write, in any case and spacing:
// - Google Contacts, older layout: Name, Given Name, Additional Name, Family Name, Name Prefix,
//   Name Suffix, Organization 1 - Name, Address 1 - Street, - City, - PO Box, - Region,
//   - Postal Code, - Country, - Extended Address;
// - Google Contacts, newer layout: First Name, Middle Name, Last Name, Organization Name and
//   the same Address 1 columns;
// - Outlook: Title, First Name, Middle Name, Last Name, Suffix, Company, Business Street
//   (2, 3), Business City, Business State, Business Postal Code, Business Country/Region, and
//   the same Home columns, used where the business address is empty;
// - Thunderbird: First Name, Last Name, Display Name, Organization, Work Address (2), Work
//   City, Work State, Work ZipCode, Work Country and the same Home columns;
// - the plain words people type: Name, Full name, Company, Organisation, Street, Address,
//   Address 1, Address 2, Town, City, State, County, Region, Province, Postcode, Post code,
//   Zip, ZIP code, Country, and the captions of the field-name sub-sets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace recordia {

enum class ContactPart {
  none,
  full_name,
  prefix,
  given,
  additional,
  family,
  suffix,
  organisation,
  account,
  street,
  street_2,
  street_3,
  extended,
  po_box,
  locality,
  region,
  postal_code,
  country,
  formatted_address,  // the whole address in lines, used when no part of it is there
};

// Which of a row's addresses a column belongs to. An address is taken from the first set, in
// this order, that has any text in the row.
enum class AddressSet { main, business, home };

struct ColumnRole {
  ContactPart part = ContactPart::none;
  AddressSet set = AddressSet::main;
};

// The role of one header cell (UTF-8).
ColumnRole column_role(std::string_view header);

// The roles of a header row, one per cell.
std::vector<ColumnRole> header_roles(const std::vector<std::string>& header);

// True when the part is a part of an address (the formatted address is not).
bool is_address_part(ContactPart part);

}  // namespace recordia
