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
  chunk_.clear();
  chunk_first_ = 0;
  chunk_records_ = 0;
}

long CandidateFinder::next_candidate(RecordFile& file, long n,
                                     const std::function<void()>& stop_test) {
  const bool findable = !needle_.empty() && needle_.size() <= static_cast<std::size_t>(kFieldWidth);
  if (!findable) {
    stop_test();
    return std::max(n, file.complete_records() + 1);
  }
  for (;;) {
    stop_test();
    if (!fold_case_) {
      std::string_view records = file.records_from(n);
      if (records.empty()) return n;
      records = records.substr(0, std::min(records.size(), kChunkRecords * kRecordBytes));
      const std::size_t hit = find_inside_field(records, needle_);
      if (hit != std::string_view::npos) return n + static_cast<long>(hit / kRecordBytes);
      n += static_cast<long>(records.size() / kRecordBytes);
      continue;
    }
    if (chunk_first_ == 0 || n < chunk_first_ || n >= chunk_first_ + chunk_records_) {
      std::string_view records = file.records_from(n);
      if (records.empty()) {
        chunk_first_ = 0;
        return n;
      }
      records = records.substr(0, std::min(records.size(), kChunkRecords * kRecordBytes));
      chunk_.resize(records.size());
      upper_case_bytes(records.data(), chunk_.data(), records.size());
      chunk_first_ = n;
      chunk_records_ = static_cast<long>(records.size() / kRecordBytes);
    }
    const std::size_t from = static_cast<std::size_t>(n - chunk_first_) * kRecordBytes;
    const std::size_t hit = find_inside_field(chunk_, needle_, from);
    if (hit != std::string_view::npos) return chunk_first_ + static_cast<long>(hit / kRecordBytes);
    n = chunk_first_ + chunk_records_;
  }
}

}  // namespace recordia
