// What the tests of the contact import share: a target data file of a field-name sub-set,
// and the records of a file read through ImportRecords.
#pragma once

#include <gtest/gtest.h>

#include "data/field_names.h"
#include "data/record_file.h"
#include "exchange/import_records.h"

namespace recordia::testing {

using Fields = std::array<std::string, kFieldCount>;

// An existing data file of sub-set `subset` (a new one when is_new), the user in own_country.
inline ImportTarget target_of(int subset, bool is_new = false, std::string own_country = "US") {
  ImportTarget target;
  target.is_new = is_new;
  target.captions = subset_captions(subset, {});
  for (int k = 1; k <= 9; ++k) target.headers.push_back({k, subset_captions(k, {})});
  target.own_country = std::move(own_country);
  return target;
}

// The records of a file as fields without their trailing blanks; the reader's summary and
// error are left in the arguments given.
inline std::vector<Fields> records_of(std::string_view bytes, const ImportTarget& target,
                                      std::vector<std::string>* summary = nullptr,
                                      std::string* error = nullptr) {
  ImportRecords reader(bytes, target);
  std::vector<Fields> records;
  std::string out;
  ImportRecords::Next next;
  while ((next = reader.next(out)) == ImportRecords::Next::record) {
    EXPECT_EQ(out.size() % kRecordLength, 0u);
    Fields f;
    for (int k = 0; k < kFieldCount; ++k) {
      std::string field = out.substr(static_cast<std::size_t>(k) * kFieldWidth, kFieldWidth);
      field.erase(field.find_last_not_of(' ') + 1);
      f[static_cast<std::size_t>(k)] = field;
    }
    records.push_back(f);
    out.clear();
  }
  if (error) *error = next == ImportRecords::Next::error ? reader.error() : "";
  if (summary) *summary = reader.summary();
  return records;
}

}  // namespace recordia::testing
