#include "exchange/duplicate_index.h"

#include <algorithm>

#include "exchange/duplicate_finder.h"

namespace recordia {

DuplicateIndex::DuplicateIndex(const DuplicateFields& fields, double threshold)
    : fields_(fields), threshold_(threshold) {}

void DuplicateIndex::add(long number, std::string_view record) {
  if (is_blank_record(record)) return;
  const MatchRecord m = match_record(record, fields_);
  if (m.parts().nameless()) return;
  const auto index = static_cast<std::uint32_t>(store_.size());
  store_.add(m.parts());
  numbers_.push_back(number);
  add_block_keys(m.parts(), index, entries_);
  sorted_ = false;
}

void DuplicateIndex::sort_entries() {
  std::sort(entries_.begin(), entries_.end(), [](const BlockEntry& a, const BlockEntry& b) {
    return a.key() != b.key() ? a.key() < b.key() : a.record < b.record;
  });
  sorted_ = true;
}

std::optional<LikelyDuplicate> DuplicateIndex::find(std::string_view record, long except) {
  if (!sorted_) sort_entries();
  if (is_blank_record(record)) return std::nullopt;
  const MatchRecord m = match_record(record, fields_);
  if (m.parts().nameless()) return std::nullopt;
  std::vector<BlockEntry> keys;
  add_block_keys(m.parts(), 0, keys);
  std::optional<LikelyDuplicate> best;
  std::vector<std::uint32_t> seen;
  for (const BlockEntry& key : keys) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key.key(),
                               [](const BlockEntry& e, std::uint64_t k) { return e.key() < k; });
    for (std::size_t n = 0; it != entries_.end() && it->key() == key.key() && n < kMostPerKey;
         ++it, ++n) {
      if (std::find(seen.begin(), seen.end(), it->record) != seen.end()) continue;
      seen.push_back(it->record);
      if (numbers_[it->record] == except) continue;
      const PairVerdict v = compare_records(m.parts(), store_.parts(it->record), threshold_);
      if (v.kind != PairKind::duplicate) continue;
      if (!best || v.score > best->verdict.score ||
          (v.score == best->verdict.score && numbers_[it->record] < best->record))
        best = LikelyDuplicate{numbers_[it->record], v};
    }
  }
  return best;
}

}  // namespace recordia
