#include "exchange/contact_header.h"

#include <unordered_map>

namespace recordia {

namespace {

using P = ContactPart;

// A header cell as it is looked up: trimmed, inner runs of blanks as one blank, ASCII letters
// in lower case.
std::string header_key(std::string_view header) {
  std::string key;
  bool blank = false;
  for (char ch : header) {
    if (ch == ' ' || ch == '\t' || ch == '_') {
      blank = !key.empty();
      continue;
    }
    if (blank) key += ' ';
    blank = false;
    key += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  return key;
}

struct Word {
  const char* key;
  ContactPart part;
};

// Headers without an address set.
constexpr Word kWords[] = {
    // Names: the plain words and every exporter's.
    {"name", P::full_name},
    {"full name", P::full_name},
    {"display name", P::full_name},
    {"contact name", P::full_name},
    {"contact", P::full_name},
    {"first name", P::given},
    {"given name", P::given},
    {"forename", P::given},
    {"first", P::given},
    {"middle name", P::additional},
    {"additional name", P::additional},
    {"last name", P::family},
    {"family name", P::family},
    {"surname", P::family},
    {"last", P::family},
    {"title", P::prefix},
    {"name prefix", P::prefix},
    {"prefix", P::prefix},
    {"suffix", P::suffix},
    {"name suffix", P::suffix},
    {"company", P::organisation},
    {"company name", P::organisation},
    {"organisation", P::organisation},
    {"organization", P::organisation},
    {"organisation name", P::organisation},
    {"organization name", P::organisation},
    {"organization 1 - name", P::organisation},
    {"account", P::account},
    {"account number", P::account},
    {"account no.", P::account},
    {"customer number", P::account},
    // The address of the plain words and of Google Contacts (its first address).
    {"street", P::street},
    {"address", P::street},
    {"address 1", P::street},
    {"address line 1", P::street},
    {"street address", P::street},
    {"address 2", P::street_2},
    {"address line 2", P::street_2},
    {"address 3", P::street_3},
    {"address line 3", P::street_3},
    {"address 1 - street", P::street},
    {"address 1 - extended address", P::extended},
    {"address 1 - po box", P::po_box},
    {"address 1 - city", P::locality},
    {"address 1 - region", P::region},
    {"address 1 - postal code", P::postal_code},
    {"address 1 - country", P::country},
    {"address 1 - formatted", P::formatted_address},
    {"town", P::locality},
    {"city", P::locality},
    {"locality", P::locality},
    {"state", P::region},
    {"county", P::region},
    {"region", P::region},
    {"province", P::region},
    {"postcode", P::postal_code},
    {"post code", P::postal_code},
    {"zip", P::postal_code},
    {"zip code", P::postal_code},
    {"zipcode", P::postal_code},
    {"postal code", P::postal_code},
    {"country", P::country},
    {"country/region", P::country},
    {"po box", P::po_box},
    {"extended address", P::extended},
    // The captions of the field-name sub-sets, read as headers.
    {"acct.no.", P::account},
    {"name/co.", P::full_name},
    {"attn:", P::full_name},
    {"city,st.", P::locality},
    {"cty,st,z", P::locality},
    {"last nm.", P::family},
};

// The address columns of Outlook ("Business ...", "Home ...") and Thunderbird ("Work ...",
// "Home ..."), after the word of their set.
constexpr Word kSetWords[] = {
    {"street", P::street},        {"street 2", P::street_2},       {"street 3", P::street_3},
    {"address", P::street},       {"address 2", P::street_2},      {"city", P::locality},
    {"state", P::region},         {"postal code", P::postal_code}, {"zipcode", P::postal_code},
    {"zip code", P::postal_code}, {"zip", P::postal_code},         {"country/region", P::country},
    {"country", P::country},      {"po box", P::po_box},           {"post office box", P::po_box},
};

}  // namespace

ColumnRole column_role(std::string_view header) {
  static const std::unordered_map<std::string, ColumnRole> words = [] {
    std::unordered_map<std::string, ColumnRole> map;
    for (const Word& w : kWords) map.emplace(w.key, ColumnRole{w.part, AddressSet::main});
    for (const auto& [prefix, set] :
         {std::pair{"business ", AddressSet::business}, std::pair{"work ", AddressSet::business},
          std::pair{"home ", AddressSet::home}})
      for (const Word& w : kSetWords)
        map.emplace(std::string(prefix) + w.key, ColumnRole{w.part, set});
    return map;
  }();
  auto it = words.find(header_key(header));
  return it == words.end() ? ColumnRole{} : it->second;
}

std::vector<ColumnRole> header_roles(const std::vector<std::string>& header) {
  std::vector<ColumnRole> roles;
  roles.reserve(header.size());
  for (const std::string& cell : header) roles.push_back(column_role(cell));
  return roles;
}

bool is_address_part(ContactPart part) {
  return part >= ContactPart::street && part <= ContactPart::country;
}

}  // namespace recordia
