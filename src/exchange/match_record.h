// One record as the duplicate finder compares it: the plain forms of its name, family name,
// company, street, house number, place and postal code, taken from the fields that
// DuplicateFields names; and a compact store of many such records for a whole data file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/duplicate_fields.h"

namespace recordia {

// The parts of a record, in their plain forms (duplicate_normaliser.h); empty when the
// record has none.
struct MatchParts {
  std::string_view family, given, company, street, house, place, postcode;
  // True when there is no name and no company: nothing says who the record is.
  bool nameless() const { return family.empty() && given.empty() && company.empty(); }
};

struct MatchRecord {
  std::string family, given, company, street, house, place, postcode;
  MatchParts parts() const { return {family, given, company, street, house, place, postcode}; }
};

// The parts of a 300-byte record (shorter: the missing fields are empty). A name field that
// names a legal form is taken as the company when the layout has no company field of its own.
MatchRecord match_record(std::string_view record, const DuplicateFields& fields);

// The parts of many records in one block of text, a few bytes of bookkeeping each.
class MatchStore {
 public:
  // Adds a record's parts as entry size() (each part cut to 255 characters).
  void add(const MatchParts& parts);
  MatchParts parts(std::size_t i) const;
  std::size_t size() const { return entries_.size(); }
  void reserve(std::size_t records, std::size_t bytes);

 private:
  static constexpr std::size_t kParts = 7;
  struct Entry {
    std::uint64_t offset;
    std::array<std::uint8_t, kParts> lengths;
  };
  std::string text_;
  std::vector<Entry> entries_;
};

}  // namespace recordia
