// The block-wise prefilter of the in-string scan. Instead of examining every record, the scan
// asks for the next record that holds a text inside one of its fields; the finder searches
// the read-ahead records a chunk at a time in one pass (upper-casing the chunk first when
// letter case is ignored). Only the records it returns are then examined by the full rules,
// so records without a hit cost no more than their share of one memory scan. A backward scan
// asks for the previous such record the same way, through blocks read behind.
#pragma once

#include <functional>
#include <string>

#include "data/record_file.h"

namespace recordia {

class CandidateFinder {
 public:
  // What next_candidate returns when its stop test ended the search.
  static constexpr long kStopped = -1;

  // Looks for needle; with fold_case the records are upper-cased with the system's rule
  // before comparing, so the needle must already be upper case.
  void reset(std::string needle, bool fold_case);

  // The number of the first record from n on that holds the needle inside one field; when
  // no further record does, the number of the first record after the file's whole records
  // (reading it reports the end of the file). An empty needle, or one longer than a field, is
  // held by no record. stop_test is called once per block read ahead; when it returns true
  // the search ends there and kStopped is returned. The finder keeps no records of its own,
  // so it always sees what was written.
  long next_candidate(RecordFile& file, long n, const std::function<bool()>& stop_test);
  // The backward form: the number of the last record from n down to 1 that holds the
  // needle inside one field, or 0 when none does. When record n is not a whole record of
  // the file, n itself (reading it reports the end of the file). stop_test is called once
  // per block read behind, as by next_candidate.
  long previous_candidate(RecordFile& file, long n, const std::function<bool()>& stop_test);

 private:
  // The first hit in whole records at or after from (npos: none).
  std::size_t find(std::string_view records, std::size_t from) const;

  std::string needle_;
  bool fold_case_ = false;
};

}  // namespace recordia
