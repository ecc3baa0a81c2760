#include "exchange/contact_layout.h"

#include <optional>

#include "exchange/contact_header.h"
#include "platform/conversions.h"

namespace recordia {

namespace {

constexpr std::size_t kFits = kFieldWidth;

FieldRole role_of_caption(const std::string& caption) {
  std::string key = upper_case(trim_blanks(caption));
  if (key == "NAME/CO.") return FieldRole::name_or_company;
  if (key == "CTY,ST,Z") return FieldRole::locality_with_code;
  switch (column_role(key).part) {
    case ContactPart::full_name:
      return FieldRole::person_name;
    case ContactPart::family:
      return FieldRole::family_name;
    case ContactPart::organisation:
      return FieldRole::company;
    case ContactPart::account:
      return FieldRole::account;
    case ContactPart::street:
      return FieldRole::street;
    case ContactPart::locality:
      return FieldRole::locality;
    case ContactPart::region:
      return FieldRole::region;
    case ContactPart::postal_code:
      return FieldRole::postal_code;
    case ContactPart::country:
      return FieldRole::country;
    default:
      return FieldRole::none;
  }
}

// The field of a role, or -1.
int field_of(const LayoutRoles& roles, FieldRole role) {
  for (int k = 0; k < kFieldCount; ++k)
    if (roles[static_cast<std::size_t>(k)] == role) return k;
  return -1;
}

// Adds part to text after the separator when the whole fits; an empty text takes the part
// alone. False when it does not fit.
bool join_if_fits(std::string& text, std::string_view separator, std::string_view part) {
  if (part.empty()) return true;
  if (text.empty()) {
    text = part;
    return true;
  }
  if (text.size() + separator.size() + part.size() > kFits) return false;
  text += separator;
  text += part;
  return true;
}

}  // namespace

std::array<const std::string*, std::tuple_size_v<decltype(Contact::lost)>> contact_texts(
    const Contact& c) {
  std::array<const std::string*, std::tuple_size_v<decltype(Contact::lost)>> texts{
      &c.full_name,    &c.prefix, &c.given,       &c.additional, &c.family,   &c.suffix,
      &c.organisation, &c.street, &c.street_2,    &c.street_3,   &c.extended, &c.po_box,
      &c.locality,     &c.region, &c.postal_code, &c.country,    &c.account};
  std::size_t k = 17;
  for (const std::string& text : c.by_field) texts[k++] = &text;
  for (const std::string& text : c.own_fields) texts[k++] = &text;
  return texts;
}

namespace {

// The texts of a contact outside its two arrays, in the order of Contact::lost.
constexpr std::array<std::string Contact::*, 17> kPartTexts{
    &Contact::full_name, &Contact::prefix,   &Contact::given,        &Contact::additional,
    &Contact::family,    &Contact::suffix,   &Contact::organisation, &Contact::street,
    &Contact::street_2,  &Contact::street_3, &Contact::extended,     &Contact::po_box,
    &Contact::locality,  &Contact::region,   &Contact::postal_code,  &Contact::country,
    &Contact::account};

// The place of a contact's own text in contact_texts(), or none: found by the text's address,
// with no table built.
std::optional<std::size_t> place_of(const Contact& c, const std::string& text) {
  const std::string* t = &text;
  for (std::size_t k = 0; k < kPartTexts.size(); ++k)
    if (&(c.*kPartTexts[k]) == t) return k;
  if (t >= c.by_field.data() && t < c.by_field.data() + c.by_field.size())
    return kPartTexts.size() + static_cast<std::size_t>(t - c.by_field.data());
  if (t >= c.own_fields.data() && t < c.own_fields.data() + c.own_fields.size())
    return kPartTexts.size() + c.by_field.size() +
           static_cast<std::size_t>(t - c.own_fields.data());
  return std::nullopt;
}

}  // namespace

std::uint64_t lost_of(const Contact& c, const std::string& text) {
  const std::optional<std::size_t> k = place_of(c, text);
  return k ? c.lost[*k] : 0;
}

void add_lost(Contact& c, const std::string& text, std::uint64_t characters) {
  if (characters == 0) return;
  if (const std::optional<std::size_t> k = place_of(c, text)) c.lost[*k] += characters;
}

bool any_lost(const Contact& c) {
  for (std::uint64_t n : c.lost)
    if (n != 0) return true;
  return false;
}

std::string shown_name(const Contact& c) {
  if (!c.full_name.empty()) return c.full_name;
  std::string name;
  for (const std::string* part : {&c.prefix, &c.given, &c.additional, &c.family, &c.suffix}) {
    if (part->empty()) continue;
    if (!name.empty()) name += ' ';
    name += *part;
  }
  return name;
}

LayoutRoles layout_roles(const std::array<std::string, kFieldCount>& captions) {
  LayoutRoles roles{};
  for (int k = 0; k < kFieldCount; ++k) {
    FieldRole role = role_of_caption(captions[static_cast<std::size_t>(k)]);
    if (role != FieldRole::none && field_of(roles, role) >= 0) role = FieldRole::none;
    roles[static_cast<std::size_t>(k)] = role;
  }
  return roles;
}

bool holds_contacts(const LayoutRoles& roles) {
  for (FieldRole role : roles)
    if (role != FieldRole::none && role != FieldRole::account) return true;
  return false;
}

PlacedContact place_contact(const Contact& c, const LayoutRoles& roles, bool foreign_country) {
  PlacedContact placed;
  place_contact(c, roles, foreign_country, placed);
  return placed;
}

void place_contact(const Contact& c, const LayoutRoles& roles, bool foreign_country,
                   PlacedContact& placed) {
  // The field of each role (-1: none), found once.
  std::array<int, static_cast<std::size_t>(FieldRole::family_name) + 1> field_of_role;
  field_of_role.fill(-1);
  for (int k = kFieldCount - 1; k >= 0; --k)
    field_of_role[static_cast<std::size_t>(roles[static_cast<std::size_t>(k)])] = k;
  const auto field_for = [&field_of_role](FieldRole role) {
    return field_of_role[static_cast<std::size_t>(role)];
  };
  for (std::string& field : placed.fields) field.clear();
  placed.lost = {};
  placed.left_out.clear();
  RecordFields& f = placed.fields;
  auto& lost = placed.lost;
  // Most contacts lost nothing on the way: then no text's place is looked up.
  const bool lost_any = any_lost(c);
  auto lost_in = [&](const std::string& text) { return lost_any ? lost_of(c, text) : 0; };
  auto left_out = [&](std::string_view what, std::string_view text) {
    if (!text.empty()) placed.left_out.emplace_back(what);
  };
  auto put = [&](FieldRole role, const std::string& text, const char* what,
                 std::uint64_t text_lost) {
    int k = field_for(role);
    if (k < 0) {
      left_out(what, text);
      return -1;
    }
    f[static_cast<std::size_t>(k)] = text;
    lost[static_cast<std::size_t>(k)] = text_lost;
    return k;
  };

  // The name as shown (shown_name()), in storage kept from contact to contact.
  std::string& name = placed.name;
  name.clear();
  if (!(c.organisation_card && !c.organisation.empty() && c.full_name == c.organisation)) {
    if (!c.full_name.empty()) {
      name = c.full_name;
    } else {
      for (const std::string* part : {&c.prefix, &c.given, &c.additional, &c.family, &c.suffix}) {
        if (part->empty()) continue;
        if (!name.empty()) name += ' ';
        name += *part;
      }
    }
  }
  std::uint64_t name_lost = 0;
  if (!name.empty() && !c.full_name.empty())
    name_lost = lost_in(c.full_name);
  else if (!name.empty())
    for (const std::string* part : {&c.prefix, &c.given, &c.additional, &c.family, &c.suffix})
      name_lost += lost_in(*part);
  if (int k = field_for(FieldRole::name_or_company); k >= 0) {
    f[static_cast<std::size_t>(k)] = name.empty() ? c.organisation : name;
    lost[static_cast<std::size_t>(k)] = name.empty() ? lost_in(c.organisation) : name_lost;
    if (!name.empty() && field_for(FieldRole::company) < 0)
      left_out("organisation", c.organisation);
  } else {
    put(FieldRole::person_name, name, "name", name_lost);
  }
  if (field_for(FieldRole::company) >= 0)
    put(FieldRole::company, c.organisation, "organisation", lost_in(c.organisation));
  else if (field_for(FieldRole::name_or_company) < 0)
    left_out("organisation", c.organisation);
  put(FieldRole::family_name, c.family, "family name", lost_in(c.family));
  put(FieldRole::account, c.account, "account", lost_in(c.account));

  // The street lines, then the extended address and the PO box, while they fit.
  std::string& street = placed.street;
  street = c.street;
  std::uint64_t street_lost = lost_in(c.street);
  for (const auto& [part, what] :
       {std::pair{&c.street_2, "street line 2"}, std::pair{&c.street_3, "street line 3"},
        std::pair{&c.extended, "extended address"}, std::pair{&c.po_box, "PO box"}}) {
    std::string_view text = *part;
    if (part == &c.po_box && !text.empty() && !street.empty()) {
      placed.po_box.assign("PO Box ").append(text);
      text = placed.po_box;
    }
    if (!join_if_fits(street, ", ", text))
      left_out(what, text);
    else if (!text.empty())
      street_lost += lost_in(*part);
  }
  put(FieldRole::street, street, "street", street_lost);

  // Locality, region and postal code, with the fields the layout has for them.
  const int code_field = field_for(FieldRole::postal_code);
  const int region_field = field_for(FieldRole::region);
  std::string& locality = placed.locality;
  locality = c.locality;
  std::uint64_t locality_lost = lost_in(c.locality);
  if (region_field >= 0) {
    f[static_cast<std::size_t>(region_field)] = c.region;
    lost[static_cast<std::size_t>(region_field)] = lost_in(c.region);
  } else if (!join_if_fits(locality, ", ", c.region)) {
    left_out("region", c.region);
  } else {
    locality_lost += lost_in(c.region);
  }
  int locality_field = field_for(FieldRole::locality);
  if (locality_field < 0) {
    locality_field = field_for(FieldRole::locality_with_code);
    if (locality_field >= 0 && code_field < 0) {
      if (!join_if_fits(locality, " ", c.postal_code))
        left_out("postal code", c.postal_code);
      else
        locality_lost += lost_in(c.postal_code);
    }
  }
  if (locality_field >= 0) {
    f[static_cast<std::size_t>(locality_field)] = locality;
    lost[static_cast<std::size_t>(locality_field)] = locality_lost;
  } else {
    left_out("locality", locality);
  }
  if (code_field >= 0) {
    f[static_cast<std::size_t>(code_field)] = c.postal_code;
    lost[static_cast<std::size_t>(code_field)] = lost_in(c.postal_code);
  } else if (field_for(FieldRole::locality_with_code) < 0) {
    left_out("postal code", c.postal_code);
  }

  // The country: a field of its own, else a foreign one after the postal code or on the
  // locality line.
  if (int k = field_for(FieldRole::country); k >= 0) {
    f[static_cast<std::size_t>(k)] = c.country;
    lost[static_cast<std::size_t>(k)] = lost_in(c.country);
  } else if (foreign_country && !c.country.empty()) {
    int into = -1;
    if (code_field >= 0 && join_if_fits(f[static_cast<std::size_t>(code_field)], " ", c.country))
      into = code_field;
    if (into < 0 && locality_field >= 0) {
      const bool own_line = field_for(FieldRole::locality_with_code) == locality_field;
      std::string& line = f[static_cast<std::size_t>(locality_field)];
      if (join_if_fits(line, own_line ? " " : ", ", c.country)) into = locality_field;
    }
    if (into < 0)
      left_out("country", c.country);
    else
      lost[static_cast<std::size_t>(into)] += lost_in(c.country);
  }

  // Texts for one field: a hand mapping always, a card's own field where the layout gives
  // that field no part.
  for (std::size_t k = 0; k < f.size(); ++k) {
    if (!c.by_field[k].empty()) {
      f[k] = c.by_field[k];
      lost[k] = lost_in(c.by_field[k]);
    } else if ((roles[k] == FieldRole::none || roles[k] == FieldRole::account) && f[k].empty()) {
      f[k] = c.own_fields[k];
      lost[k] = lost_in(c.own_fields[k]);
    } else if (!c.own_fields[k].empty()) {
      left_out("X-RECORDIA-FIELD" + std::to_string(k + 1), c.own_fields[k]);
    }
  }
}

}  // namespace recordia
