#include "exchange/duplicate_fields.h"

#include "exchange/contact_layout.h"
#include "platform/conversions.h"

namespace recordia {

namespace {

struct PartName {
  std::string_view name;
  int DuplicateFields::*field;
};
constexpr PartName kParts[] = {
    {"name", &DuplicateFields::name},       {"family", &DuplicateFields::family},
    {"company", &DuplicateFields::company}, {"street", &DuplicateFields::street},
    {"place", &DuplicateFields::place},     {"postcode", &DuplicateFields::postcode},
};
constexpr std::string_view kPlaceAndCode = "place+postcode";

void take_first(int& field, int k) {
  if (field < 0) field = k;
}

}  // namespace

DuplicateFields duplicate_fields_of(const std::array<std::string, kFieldCount>& captions) {
  const LayoutRoles roles = layout_roles(captions);
  DuplicateFields fields;
  for (int k = 0; k < kFieldCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    if (upper_case(trim_blanks(captions[index])) == "ATTN:") take_first(fields.name, k);
    switch (roles[index]) {
      case FieldRole::name_or_company:
      case FieldRole::person_name:
        take_first(fields.name, k);
        break;
      case FieldRole::company:
        take_first(fields.company, k);
        break;
      case FieldRole::family_name:
        take_first(fields.family, k);
        break;
      case FieldRole::street:
        take_first(fields.street, k);
        break;
      case FieldRole::locality:
        take_first(fields.place, k);
        break;
      case FieldRole::locality_with_code:
        if (fields.place < 0) {
          fields.place = k;
          fields.place_holds_postcode = true;
        }
        break;
      case FieldRole::postal_code:
        take_first(fields.postcode, k);
        break;
      default:
        break;
    }
  }
  return fields;
}

bool tells_duplicates(const DuplicateFields& f) {
  return (f.name >= 0 || f.company >= 0 || f.family >= 0) &&
         (f.street >= 0 || f.place >= 0 || f.postcode >= 0);
}

std::optional<DuplicateFields> parse_duplicate_fields(std::string_view list, std::string& error) {
  DuplicateFields fields;
  if (list.empty()) {
    error = "--fields: no fields named";
    return std::nullopt;
  }
  for (bool more = true; more;) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    more = comma != std::string_view::npos;
    if (more) list.remove_prefix(comma + 1);
    const std::size_t equals = item.find('=');
    const std::string_view part = item.substr(0, equals);
    const std::string_view number = equals == std::string_view::npos ? "" : item.substr(equals + 1);
    if (number.size() != 1 || number[0] < '1' || number[0] > '6') {
      error = "--fields: \"" + std::string(item) + "\" is not PART=N with N a field 1 to 6";
      return std::nullopt;
    }
    const int k = number[0] - '1';
    if (part == kPlaceAndCode) {
      fields.place = k;
      fields.place_holds_postcode = true;
      continue;
    }
    bool known = false;
    for (const PartName& p : kParts) {
      if (p.name != part) continue;
      fields.*p.field = k;
      known = true;
    }
    if (!known) {
      error = "--fields: \"" + std::string(part) +
              "\" is no part (name, family, company, street, place, postcode, place+postcode)";
      return std::nullopt;
    }
  }
  return fields;
}

std::string duplicate_fields_text(const DuplicateFields& fields) {
  std::string text;
  auto add = [&text](std::string_view name, int k) {
    if (k < 0) return;
    if (!text.empty()) text += ',';
    text += std::string(name) + "=" + std::to_string(k + 1);
  };
  for (const PartName& p : kParts) {
    if (p.field == &DuplicateFields::place && fields.place_holds_postcode)
      add(kPlaceAndCode, fields.place);
    else
      add(p.name, fields.*p.field);
  }
  return text;
}

}  // namespace recordia
