// The records of a data file looked up by what a new record is like: the records already in
// the file are added once, and each record that comes in (an import's, a record just added on
// the screen) is compared with the records that share one of its blocking keys, to name the
// one it most likely duplicates.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "exchange/duplicate_blocking.h"
#include "exchange/duplicate_compare.h"
#include "exchange/duplicate_fields.h"
#include "exchange/match_record.h"

namespace recordia {

struct LikelyDuplicate {
  long record = 0;
  PairVerdict verdict;
};

class DuplicateIndex {
 public:
  DuplicateIndex(const DuplicateFields& fields, double threshold = kDefaultThreshold);
  // Adds record `number` of the file (blank and nameless records are left out).
  void add(long number, std::string_view record);
  // The record of the file (added before) most like `record`, when one is a likely
  // duplicate of it; `except`: a record number never to name (the record itself).
  std::optional<LikelyDuplicate> find(std::string_view record, long except = 0);

 private:
  // Every record of a key is compared up to this many; a key that many records share (one
  // address for thousands) is no better a lead than its first few.
  static constexpr std::size_t kMostPerKey = 256;
  void sort_entries();
  DuplicateFields fields_;
  double threshold_;
  MatchStore store_;
  std::vector<long> numbers_;
  std::vector<BlockEntry> entries_;
  bool sorted_ = true;
};

}  // namespace recordia
