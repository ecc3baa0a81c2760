// The duplicate finder: the records of a data file in, the groups of records that are
// likely one person or company at one address out, and the households (different people at
// one address and of one family name) beside them.
//
// Records are normalised as they are added (match_record.h) and kept in a compact store.
// Records whose parts are the same once normalised are one group at once, and only one of them goes
// on to the blocking (duplicate_blocking.h); the candidate pairs of the blocks are compared
// (duplicate_compare.h), and every pair found a duplicate joins its two groups. Blank records
// and records without a name are left out.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "exchange/duplicate_compare.h"
#include "exchange/duplicate_fields.h"
#include "exchange/match_record.h"

namespace recordia {

// One record of a group and why it is there: the record of the group it is most like and
// the verdict of that pair (for the group's first record, its own best pair too).
struct GroupMember {
  long record = 0;
  long like = 0;
  PairVerdict verdict;
};

struct DuplicateGroup {
  PairKind kind = PairKind::duplicate;
  float score = 0;                   // the lowest score of the pairs that make the group
  std::vector<GroupMember> members;  // by record number
};

// What a search found: the duplicate groups (by their first record), then the households.
struct DuplicateResult {
  std::vector<DuplicateGroup> groups;
  long records = 0;         // records added
  long compared = 0;        // records that took part (not blank, with a name)
  std::uint64_t pairs = 0;  // pairs compared
};

class DuplicateFinder {
 public:
  DuplicateFinder(const DuplicateFields& fields, double threshold = kDefaultThreshold);
  // Adds record `number` (300 bytes; a shorter record has empty fields past its end).
  void add(long number, std::string_view record);
  // Tells the finder how many records will come, so that its store is made once.
  void expect(std::size_t records);
  // Finds the groups among the records added. Call once.
  DuplicateResult find();

 private:
  DuplicateFields fields_;
  double threshold_;
  MatchStore store_;
  std::vector<long> numbers_;
  long added_ = 0;
};

// True when the record is blank (a deleted record: every byte a blank, NUL or 255).
bool is_blank_record(std::string_view record);

}  // namespace recordia
