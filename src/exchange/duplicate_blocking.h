// Blocking for the duplicate finder: which records are compared at all. Each record gets a
// few keys (its postal code with its house number; a phonetic key of its family name, and
// one of its family and first given names as a pair in either order, each with the house
// number or the postal code; a street key with the house number and the place; and where the
// house number is missing the name with the street or the place); only records that share a key are
// compared, so the work grows with the records rather than with their pairs. A block larger than
// kFullBlock (a thousand records at one address) is not compared pair by pair: its records are
// sorted by their names and each is compared with the kWindow records after it (a
// sorted-neighbourhood window), so even a million copies of one address cost a few comparisons
// each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "exchange/match_record.h"

namespace recordia {

// One key of one record: the key's 64-bit hash in two halves (so that an entry takes 12
// bytes) and the record's index.
struct BlockEntry {
  std::uint32_t key_high;
  std::uint32_t key_low;
  std::uint32_t record;
  std::uint64_t key() const { return std::uint64_t{key_high} << 32 | key_low; }
};

constexpr std::size_t kFullBlock = 24;
constexpr std::size_t kWindow = 12;

// Appends the keys of a record (index record) to out; a record without a name or without an
// address gets none.
void add_block_keys(const MatchParts& parts, std::uint32_t record, std::vector<BlockEntry>& out);

// The order of records within a large block: by the first letters of the family name, then
// of the given name.
std::uint64_t neighbourhood_key(const MatchParts& parts);

// A 64-bit digest of the records of entries [start, end) (sorted by record within a key).
std::uint64_t block_fingerprint(const std::vector<BlockEntry>& entries, std::size_t start,
                                std::size_t end);

// Sorts the entries by key and calls visit(i, j) (record indexes, i before j in the block)
// for the candidate pairs of every block: each pair of a block of at most kFullBlock
// records; in a larger one, each record with the kWindow after it in the order of order_key
// (record index to its neighbourhood key). A pair may be visited once for each key it
// shares.
template <typename OrderKey, typename Visit>
void for_each_candidate_pair(std::vector<BlockEntry>& entries, OrderKey order_key, Visit visit) {
  std::sort(entries.begin(), entries.end(), [](const BlockEntry& a, const BlockEntry& b) {
    return a.key() != b.key() ? a.key() < b.key() : a.record < b.record;
  });
  std::vector<std::pair<std::uint64_t, std::uint32_t>> ordered;
  // The large blocks windowed so far, by their records: the same records under another key
  // (an address's postal code and its street) give the same windows again.
  std::unordered_set<std::uint64_t> windowed;
  std::size_t start = 0;
  while (start < entries.size()) {
    std::size_t end = start + 1;
    while (end < entries.size() && entries[end].key() == entries[start].key()) ++end;
    const std::size_t size = end - start;
    if (size <= kFullBlock) {
      for (std::size_t i = start; i < end; ++i)
        for (std::size_t j = i + 1; j < end; ++j) visit(entries[i].record, entries[j].record);
    } else if (windowed.insert(block_fingerprint(entries, start, end)).second) {
      ordered.clear();
      for (std::size_t i = start; i < end; ++i)
        ordered.emplace_back(order_key(entries[i].record), entries[i].record);
      std::sort(ordered.begin(), ordered.end());
      for (std::size_t i = 0; i < ordered.size(); ++i)
        for (std::size_t j = i + 1; j < ordered.size() && j <= i + kWindow; ++j)
          visit(ordered[i].second, ordered[j].second);
    }
    start = end;
  }
}

}  // namespace recordia
