#include "exchange/csv_contacts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace recordia {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  std::size_t first = 0, end = text.size();
  while (first < end && blank(text[first])) ++first;
  while (end > first && blank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

bool same_header(std::string_view a, std::string_view b) {
  a = trimmed(a);
  b = trimmed(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char ch) {
      return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A whole number from 1 to 9999 written with digits only, else 0.
int small_number(std::string_view text) {
  text = trimmed(text);
  if (text.empty() || text.size() > 4) return 0;
  int n = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

// The contact's text for a part outside the address.
std::string* part_text(Contact& c, ContactPart part) {
  switch (part) {
    case ContactPart::full_name:
      return &c.full_name;
    case ContactPart::prefix:
      return &c.prefix;
    case ContactPart::given:
      return &c.given;
    case ContactPart::additional:
      return &c.additional;
    case ContactPart::family:
      return &c.family;
    case ContactPart::suffix:
      return &c.suffix;
    case ContactPart::organisation:
      return &c.organisation;
    case ContactPart::account:
      return &c.account;
    case ContactPart::street:
      return &c.street;
    case ContactPart::street_2:
      return &c.street_2;
    case ContactPart::street_3:
      return &c.street_3;
    case ContactPart::extended:
      return &c.extended;
    case ContactPart::po_box:
      return &c.po_box;
    case ContactPart::locality:
      return &c.locality;
    case ContactPart::region:
      return &c.region;
    case ContactPart::postal_code:
      return &c.postal_code;
    case ContactPart::country:
      return &c.country;
    case ContactPart::formatted_address:
    case ContactPart::none:
      break;
  }
  return nullptr;
}

// The place of a part's text in ContactView::texts (contact_texts()), or -1.
int text_place(ContactPart part) {
  switch (part) {
    case ContactPart::full_name:
      return 0;
    case ContactPart::prefix:
      return 1;
    case ContactPart::given:
      return 2;
    case ContactPart::additional:
      return 3;
    case ContactPart::family:
      return 4;
    case ContactPart::suffix:
      return 5;
    case ContactPart::organisation:
      return 6;
    case ContactPart::street:
      return 7;
    case ContactPart::street_2:
      return 8;
    case ContactPart::street_3:
      return 9;
    case ContactPart::extended:
      return 10;
    case ContactPart::po_box:
      return 11;
    case ContactPart::locality:
      return 12;
    case ContactPart::region:
      return 13;
    case ContactPart::postal_code:
      return 14;
    case ContactPart::country:
      return 15;
    case ContactPart::account:
      return 16;
    case ContactPart::formatted_address:
    case ContactPart::none:
      break;
  }
  return -1;
}

// The address parts' places in ContactView::texts: street to country.
constexpr std::size_t kFirstAddressText = 7;
constexpr std::size_t kAddressTexts = 9;
constexpr std::size_t kStreetText = 7, kLocalityText = 12, kPostalCodeText = 14;

// Empties every text of a contact, keeping the storage.
void clear_contact(Contact& c) {
  for (std::string* text :
       {&c.full_name, &c.prefix, &c.given, &c.additional, &c.family, &c.suffix, &c.organisation,
        &c.street, &c.street_2, &c.street_3, &c.extended, &c.po_box, &c.locality, &c.region,
        &c.postal_code, &c.country, &c.account})
    text->clear();
  for (std::string& text : c.by_field) text.clear();
  for (std::string& text : c.own_fields) text.clear();
  c.organisation_card = false;
  c.lost = {};
}

}  // namespace

std::optional<std::vector<HandMapping>> parse_hand_mapping(std::string_view text,
                                                           std::string& error) {
  std::vector<HandMapping> mapping;
  std::string entry;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    entry += text.substr(start, comma - start);
    start = comma + 1;
    // A comma in a header: the entry goes on until it holds "=".
    if (entry.find('=') == std::string::npos && comma < text.size()) {
      entry += ',';
      continue;
    }
    std::size_t equals = entry.rfind('=');
    const int field =
        equals == std::string::npos ? 0 : small_number(std::string_view(entry).substr(equals + 1));
    std::string_view column = equals == std::string::npos
                                  ? std::string_view()
                                  : trimmed(std::string_view(entry).substr(0, equals));
    if (field < 1 || field > 6 || column.empty()) {
      error = "--map: \"" + entry +
              "\" is not HEADER=N (a header or column number, N a field from 1 to 6)";
      return std::nullopt;
    }
    HandMapping m;
    m.field = field;
    if (int number = small_number(column); number > 0)
      m.column = number;
    else
      m.header = std::string(column);
    mapping.push_back(std::move(m));
    entry.clear();
  }
  return mapping;
}

bool names_headers(const std::vector<HandMapping>& mapping) {
  for (const HandMapping& m : mapping)
    if (!m.header.empty()) return true;
  return false;
}

CsvContacts::CsvContacts(std::vector<std::string> header, const std::vector<HandMapping>& mapping,
                         std::string& error)
    : header_(std::move(header)), by_hand_(!mapping.empty()) {
  fields_.assign(header_.size(), 0);
  had_text_.assign(header_.size(), false);
  if (!by_hand_) {
    roles_ = header_roles(header_);
    takes_.resize(roles_.size());
    for (std::size_t k = 0; k < roles_.size(); ++k) {
      const ColumnRole role = roles_[k];
      Take& take = takes_[k];
      if (role.part == ContactPart::formatted_address) {
        take.kind = Take::formatted;
      } else if (const int place = text_place(role.part); place >= 0) {
        take.kind = is_address_part(role.part) ? Take::address : Take::part;
        take.text = static_cast<std::uint8_t>(place);
        take.set = static_cast<std::uint8_t>(role.set);
      }
    }
    return;
  }
  roles_.assign(header_.size(), ColumnRole{});
  for (const HandMapping& m : mapping) {
    std::size_t column = header_.size();
    if (m.header.empty()) {
      column = static_cast<std::size_t>(m.column - 1);
    } else {
      for (std::size_t k = 0; k < header_.size() && column == header_.size(); ++k)
        if (same_header(header_[k], m.header)) column = k;
    }
    if (column >= header_.size()) {
      error = m.header.empty() ? "--map: there is no column " + std::to_string(m.column) +
                                     " (the first row has " + std::to_string(header_.size()) + ")"
                               : "--map: no column has the header \"" + m.header + "\"";
      return;
    }
    fields_[column] = m.field;
  }
}

bool CsvContacts::looks_like_header() const {
  int known = 0, filled = 0;
  for (std::size_t k = 0; k < header_.size(); ++k) {
    if (trimmed(header_[k]).empty()) continue;
    ++filled;
    if (roles_[k].part != ContactPart::none) ++known;
  }
  return known >= 2 || (known == 1 && filled == 1);
}

bool CsvContacts::maps_anything() const {
  for (std::size_t k = 0; k < header_.size(); ++k)
    if (fields_[k] != 0 || roles_[k].part != ContactPart::none) return true;
  return false;
}

void CsvContacts::read_row(const std::vector<std::string_view>& cells, std::size_t count,
                           Contact& contact, const std::vector<std::uint64_t>* lost) {
  clear_contact(contact);
  std::array<Contact, kSets>& addresses = addresses_;
  std::array<bool, kSets> has_address{};
  std::string_view formatted;
  std::uint64_t formatted_lost = 0;
  for (std::size_t k = 0; k < count; ++k) {
    std::string_view text = trimmed(cells[k]);
    std::uint64_t cell_lost = lost && k < lost->size() ? (*lost)[k] : 0;
    // Of a cell cut short, the blanks that end its kept part are inside it.
    if (cell_lost > 0 && !text.empty()) {
      const auto kept_end = static_cast<std::size_t>(text.data() + text.size() - cells[k].data());
      cell_lost += cells[k].size() - kept_end;
    }
    if (text.empty()) continue;
    // A cell past the header row's: a column without a header (and the empty ones before it).
    while (k >= header_.size()) {
      header_.push_back({});
      roles_.push_back({});
      fields_.push_back(0);
      had_text_.push_back(false);
    }
    if (int field = fields_[k]; field > 0) {
      std::string& to = contact.by_field[static_cast<std::size_t>(field - 1)];
      if (!to.empty()) to += ' ';
      to += text;
      add_lost(contact, to, cell_lost);
      continue;
    }
    const ColumnRole role = roles_[k];
    if (role.part == ContactPart::none) {
      had_text_[k] = true;
      continue;
    }
    if (role.part == ContactPart::formatted_address) {
      if (formatted.empty()) {
        formatted = text;
        formatted_lost = cell_lost;
      }
      continue;
    }
    const auto set = static_cast<std::size_t>(role.set);
    const bool address = is_address_part(role.part);
    if (address && !has_address[set]) {
      clear_contact(addresses[set]);
      has_address[set] = true;
    }
    std::string* to = part_text(address ? addresses[set] : contact, role.part);
    if (to->empty()) {
      to->assign(text);
      add_lost(address ? addresses[set] : contact, *to, cell_lost);
    }
  }
  for (std::size_t set = 0; set < kSets; ++set) {
    if (!has_address[set]) continue;
    const Contact& a = addresses[set];
    contact.street = a.street;
    contact.street_2 = a.street_2;
    contact.street_3 = a.street_3;
    contact.extended = a.extended;
    contact.po_box = a.po_box;
    contact.locality = a.locality;
    contact.region = a.region;
    contact.postal_code = a.postal_code;
    contact.country = a.country;
    if (!any_lost(a)) break;
    for (const auto& [to, from] : {std::pair{&contact.street, &a.street},
                                   {&contact.street_2, &a.street_2},
                                   {&contact.street_3, &a.street_3},
                                   {&contact.extended, &a.extended},
                                   {&contact.po_box, &a.po_box},
                                   {&contact.locality, &a.locality},
                                   {&contact.region, &a.region},
                                   {&contact.postal_code, &a.postal_code},
                                   {&contact.country, &a.country}})
      add_lost(contact, *to, lost_of(a, *from));
    break;
  }
  // Only the formatted address: its lines as the street.
  if (contact.street.empty() && contact.locality.empty() && contact.postal_code.empty()) {
    contact.street.assign(formatted);
    add_lost(contact, contact.street, formatted_lost);
  }
}

bool CsvContacts::view_row(const std::vector<std::string_view>& cells, std::size_t count,
                           ContactView& view) {
  if (by_hand_) return false;
  const std::size_t known = std::min(count, takes_.size());
  for (std::size_t k = known; k < count; ++k)
    if (!trimmed(cells[k]).empty()) return false;
  view = ContactView{};
  // As read_row() does: each part from the first column of its role with text, an address
  // whole from the first set with any text, else the formatted address as the street.
  std::array<std::array<std::string_view, kAddressTexts>, kSets> addresses{};
  std::array<bool, kSets> has_address{};
  std::string_view formatted;
  for (std::size_t k = 0; k < known; ++k) {
    const Take take = takes_[k];
    if (take.kind == Take::nothing) {
      if (!had_text_[k] && !trimmed(cells[k]).empty()) had_text_[k] = true;
      continue;
    }
    const std::string_view text = trimmed(cells[k]);
    if (text.empty()) continue;
    switch (take.kind) {
      case Take::formatted:
        if (formatted.empty()) formatted = text;
        break;
      case Take::part:
        if (view.texts[take.text].empty()) view.texts[take.text] = text;
        break;
      case Take::address: {
        has_address[take.set] = true;
        std::string_view& to = addresses[take.set][take.text - kFirstAddressText];
        if (to.empty()) to = text;
        break;
      }
      case Take::nothing:
        break;
    }
  }
  for (std::size_t set = 0; set < kSets; ++set) {
    if (!has_address[set]) continue;
    for (std::size_t k = 0; k < kAddressTexts; ++k)
      view.texts[kFirstAddressText + k] = addresses[set][k];
    break;
  }
  if (view.texts[kStreetText].empty() && view.texts[kLocalityText].empty() &&
      view.texts[kPostalCodeText].empty())
    view.texts[kStreetText] = formatted;
  return true;
}

std::vector<std::string> CsvContacts::not_imported() const {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < header_.size(); ++k) {
    if (!had_text_[k]) continue;
    std::string_view name = trimmed(header_[k]);
    names.push_back(name.empty() ? "column " + std::to_string(k + 1) : std::string(name));
  }
  return names;
}

}  // namespace recordia
