// A contact as address books hold it, in parts (UTF-8 texts), before it becomes a record of
// a data file's layout (data/contact_layout.h). Both the CSV files of address books and vCard
// cards are read into one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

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
  // The characters each text lost before it got here, where it was read cut short (a CSV cell
  // longer than the reader keeps), by the text's place in contact_texts(): only for the
  // report of a field cut to 50, which gives the text's whole length.
  std::array<std::uint64_t, 17 + 2 * kFieldCount> lost{};
};

// A contact's texts as views of someone else's bytes, in the order of contact_texts(), with
// nothing lost on the way: what a row of an address book's CSV file gives without being
// copied into a Contact first.
struct ContactView {
  std::array<std::string_view, std::tuple_size_v<decltype(Contact::lost)>> texts{};
  bool organisation_card = false;
};

// Every text of a contact, in the order of Contact::lost.
std::array<const std::string*, std::tuple_size_v<decltype(Contact::lost)>> contact_texts(
    const Contact& contact);
// The characters the text (one of the contact's own) lost; 0 for any other text.
std::uint64_t lost_of(const Contact& contact, const std::string& text);
// Adds to what the text (one of the contact's own) lost.
void add_lost(Contact& contact, const std::string& text, std::uint64_t characters);
// True when some text of the contact lost characters.
bool any_lost(const Contact& contact);

// The name as shown: full_name, else the parts "prefix given additional family suffix" joined
// by blanks.
std::string shown_name(const Contact& contact);

}  // namespace recordia
