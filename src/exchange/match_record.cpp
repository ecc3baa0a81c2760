#include "exchange/match_record.h"

#include "data/record_layout.h"
#include "exchange/duplicate_normaliser.h"

namespace recordia {

namespace {

std::string_view field_of(std::string_view record, int k) {
  if (k < 0) return {};
  const auto from = static_cast<std::size_t>(k) * kFieldWidth;
  if (from >= record.size()) return {};
  return record.substr(from, kFieldWidth);
}

}  // namespace

MatchRecord match_record(std::string_view record, const DuplicateFields& fields) {
  MatchRecord m;
  const std::string_view name = field_of(record, fields.name);
  if (fields.company < 0 && fields.family < 0 && looks_like_company(name)) {
    m.company = normal_company(name);
  } else {
    PersonName person = person_name(name, field_of(record, fields.family));
    m.family = std::move(person.family);
    m.given = std::move(person.given);
  }
  if (fields.company >= 0) m.company = normal_company(field_of(record, fields.company));
  StreetParts street = street_parts(field_of(record, fields.street));
  m.street = std::move(street.street);
  m.house = std::move(street.house_number);
  if (fields.place_holds_postcode) {
    PlaceAndCode place = split_place_and_code(field_of(record, fields.place));
    m.place = std::move(place.place);
    m.postcode = std::move(place.postcode);
  } else {
    m.place = normal_place(field_of(record, fields.place));
  }
  if (fields.postcode >= 0) m.postcode = normal_postcode(field_of(record, fields.postcode));
  return m;
}

void MatchStore::add(const MatchParts& p) {
  const std::string_view parts[kParts] = {p.family, p.given, p.company, p.street,
                                          p.house,  p.place, p.postcode};
  Entry entry{text_.size(), {}};
  for (std::size_t i = 0; i < kParts; ++i) {
    const std::string_view part = parts[i].substr(0, 255);
    entry.lengths[i] = static_cast<std::uint8_t>(part.size());
    text_ += part;
  }
  entries_.push_back(entry);
}

MatchParts MatchStore::parts(std::size_t i) const {
  const Entry& entry = entries_[i];
  std::string_view text(text_);
  std::size_t at = entry.offset;
  std::string_view out[kParts];
  for (std::size_t k = 0; k < kParts; ++k) {
    out[k] = text.substr(at, entry.lengths[k]);
    at += entry.lengths[k];
  }
  return {out[0], out[1], out[2], out[3], out[4], out[5], out[6]};
}

void MatchStore::reserve(std::size_t records, std::size_t bytes) {
  entries_.reserve(records);
  text_.reserve(bytes);
}

}  // namespace recordia
