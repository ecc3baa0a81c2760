#include "exchange/duplicate_finder.h"

#include <algorithm>
#include <numeric>

#include "exchange/duplicate_blocking.h"

namespace recordia {

namespace {

// Groups of records as a disjoint-set forest, joined by the halving of paths.
class Groups {
 public:
  explicit Groups(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0u); }
  std::uint32_t root(std::uint32_t i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }
  bool join(std::uint32_t a, std::uint32_t b) {
    a = root(a);
    b = root(b);
    if (a == b) return false;
    if (a > b) std::swap(a, b);
    parent_[b] = a;  // the lower index stays the root
    return true;
  }

 private:
  std::vector<std::uint32_t> parent_;
};

struct Edge {
  std::uint32_t a, b;
  PairVerdict verdict;
};

std::uint64_t parts_hash(const MatchParts& p) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (std::string_view part :
       {p.family, p.given, p.company, p.street, p.house, p.place, p.postcode}) {
    for (char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001B3ull;
    }
    hash ^= 0xFF;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

bool same_parts(const MatchParts& a, const MatchParts& b) {
  return a.family == b.family && a.given == b.given && a.company == b.company &&
         a.street == b.street && a.house == b.house && a.place == b.place &&
         a.postcode == b.postcode;
}

// The groups of a forest with two or more records: each a list of record indexes, ascending,
// the lists in the order of their first record.
std::vector<std::vector<std::uint32_t>> groups_of(Groups& forest, std::size_t n,
                                                  const std::vector<bool>& taking_part) {
  std::vector<std::uint32_t> size(n, 0);
  for (std::uint32_t i = 0; i < n; ++i)
    if (taking_part[i]) ++size[forest.root(i)];
  std::vector<std::uint32_t> slot(n, UINT32_MAX);
  std::vector<std::vector<std::uint32_t>> groups;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!taking_part[i]) continue;
    const std::uint32_t r = forest.root(i);
    if (size[r] < 2) continue;
    if (slot[r] == UINT32_MAX) {
      slot[r] = static_cast<std::uint32_t>(groups.size());
      groups.emplace_back();
      groups.back().reserve(size[r]);
    }
    groups[slot[r]].push_back(i);
  }
  return groups;
}

}  // namespace

bool is_blank_record(std::string_view record) {
  return std::all_of(record.begin(), record.end(), [](char c) {
    return c == ' ' || c == '\0' || static_cast<unsigned char>(c) == 255;
  });
}

DuplicateFinder::DuplicateFinder(const DuplicateFields& fields, double threshold)
    : fields_(fields), threshold_(threshold) {}

void DuplicateFinder::expect(std::size_t records) {
  constexpr std::size_t kTypicalPlainBytes = 64;
  store_.reserve(records, records * kTypicalPlainBytes);
  numbers_.reserve(records);
}

void DuplicateFinder::add(long number, std::string_view record) {
  ++added_;
  if (is_blank_record(record)) return;
  const MatchRecord m = match_record(record, fields_);
  const MatchParts parts = m.parts();
  if (parts.nameless()) return;
  store_.add(parts);
  numbers_.push_back(number);
}

DuplicateResult DuplicateFinder::find() {
  DuplicateResult result;
  result.records = added_;
  const std::size_t n = store_.size();
  result.compared = static_cast<long>(n);
  Groups duplicates(n);
  std::vector<Edge> edges;
  // Household pairs that join records not yet joined by one: a forest, at most n - 1 pairs.
  Groups household_links(n);
  std::vector<Edge> household_edges;

  // Records whose parts are the same: one group at once; the first of them stands for the
  // others in the blocking.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> hashes(n);
  for (std::uint32_t i = 0; i < n; ++i) hashes[i] = {parts_hash(store_.parts(i)), i};
  std::sort(hashes.begin(), hashes.end());
  std::vector<bool> stands_for_others(n, true);
  std::size_t run = 0;  // the first entry of the run of equal hashes
  for (std::size_t i = 1; i < n; ++i) {
    if (hashes[i].first != hashes[run].first) {
      run = i;
      continue;
    }
    const std::uint32_t a = hashes[run].second, b = hashes[i].second;
    if (!same_parts(store_.parts(a), store_.parts(b))) continue;
    stands_for_others[b] = false;
    duplicates.join(a, b);
    edges.push_back({a, b, compare_records(store_.parts(a), store_.parts(b), threshold_)});
  }
  std::vector<std::pair<std::uint64_t, std::uint32_t>>().swap(hashes);

  std::vector<BlockEntry> entries;
  entries.reserve(n * 6);
  for (std::uint32_t i = 0; i < n; ++i)
    if (stands_for_others[i]) add_block_keys(store_.parts(i), i, entries);
  for_each_candidate_pair(
      entries, [this](std::uint32_t i) { return neighbourhood_key(store_.parts(i)); },
      [&](std::uint32_t a, std::uint32_t b) {
        if (duplicates.root(a) == duplicates.root(b)) return;
        ++result.pairs;
        const PairVerdict v = compare_records(store_.parts(a), store_.parts(b), threshold_);
        if (v.kind == PairKind::duplicate) {
          duplicates.join(a, b);
          edges.push_back({a, b, v});
        } else if (v.kind == PairKind::household && household_links.join(a, b)) {
          household_edges.push_back({a, b, v});
        }
      });
  std::vector<BlockEntry>().swap(entries);

  // Each record's best pair within its group.
  std::vector<std::int64_t> best(n, -1);
  for (std::size_t e = 0; e < edges.size(); ++e) {
    for (std::uint32_t end : {edges[e].a, edges[e].b}) {
      if (best[end] < 0 ||
          edges[static_cast<std::size_t>(best[end])].verdict.score < edges[e].verdict.score)
        best[end] = static_cast<std::int64_t>(e);
    }
  }
  const std::vector<bool> everyone(n, true);
  for (const std::vector<std::uint32_t>& members : groups_of(duplicates, n, everyone)) {
    DuplicateGroup group;
    group.kind = PairKind::duplicate;
    group.score = 1;
    for (std::uint32_t i : members) {
      const Edge& edge = edges[static_cast<std::size_t>(best[i])];
      const std::uint32_t other = edge.a == i ? edge.b : edge.a;
      GroupMember member;
      member.record = numbers_[i];
      member.like = numbers_[other];
      member.verdict = edge.verdict;
      group.score = std::min(group.score, edge.verdict.score);
      group.members.push_back(member);
    }
    result.groups.push_back(std::move(group));
  }

  // Households: duplicate groups (or single records) joined by household pairs; a group
  // lists every record of its duplicate groups.
  Groups households(n);
  std::vector<std::int64_t> household_pair(n, -1);
  for (std::size_t e = 0; e < household_edges.size(); ++e) {
    const Edge& edge = household_edges[e];
    if (duplicates.root(edge.a) == duplicates.root(edge.b)) continue;
    households.join(duplicates.root(edge.a), duplicates.root(edge.b));
    for (std::uint32_t end : {edge.a, edge.b}) household_pair[end] = static_cast<std::int64_t>(e);
  }
  std::vector<bool> household_root(n, false);
  for (std::uint32_t i = 0; i < n; ++i)
    if (household_pair[i] >= 0) household_root[households.root(duplicates.root(i))] = true;
  Groups by_household(n);
  std::vector<bool> in_household(n, false);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t r = households.root(duplicates.root(i));
    if (!household_root[r]) continue;
    in_household[i] = true;
    by_household.join(r, i);
  }
  for (const std::vector<std::uint32_t>& members : groups_of(by_household, n, in_household)) {
    DuplicateGroup group;
    group.kind = PairKind::household;
    group.score = 1;
    for (std::uint32_t i : members) {
      const bool own = household_pair[i] >= 0;
      const Edge& edge = own ? household_edges[static_cast<std::size_t>(household_pair[i])]
                             : edges[static_cast<std::size_t>(best[i])];
      const std::uint32_t other = edge.a == i ? edge.b : edge.a;
      group.members.push_back({numbers_[i], numbers_[other], edge.verdict});
      if (own) group.score = std::min(group.score, edge.verdict.score);
    }
    result.groups.push_back(std::move(group));
  }
  return result;
}

}  // namespace recordia
