#include "search/candidate_finder.h"

#include <algorithm>

#include "search/matching.h"

namespace recordia {

namespace {
constexpr std::size_t kRecordBytes = static_cast<std::size_t>(kRecordLength);
}

void CandidateFinder::reset(std::string needle, bool fold_case) {
  needle_ = std::move(needle);
  fold_case_ = fold_case;
}

long CandidateFinder::next_candidate(RecordFile& file, long n,
                                     const std::function<bool()>& stop_test) {
  if (needle_.empty() || needle_.size() > static_cast<std::size_t>(kFieldWidth)) {
    if (stop_test()) return kStopped;
    return std::max(n, file.complete_records() + 1);
  }
  for (;;) {
    if (stop_test()) return kStopped;
    const std::string_view records = file.records_from(n);
    if (records.empty()) return n;
    const std::size_t hit = fold_case_ ? find_inside_field_folded(records, needle_)
                                       : find_inside_field(records, needle_);
    if (hit != std::string_view::npos) return n + static_cast<long>(hit / kRecordBytes);
    n += static_cast<long>(records.size() / kRecordBytes);
  }
}

}  // namespace recordia
