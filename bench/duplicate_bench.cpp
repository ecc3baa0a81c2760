// The duplicate finder measured on generated labelled sets (testing/labelled_contacts.h).
//
//   duplicate_bench quality N [SEEDS]   precision, recall and F1 of the pairs found in sets
//                                       of about N records, and the processor time
//   duplicate_bench misses N SEED       the pairs missed and the pairs wrongly found, with
//                                       their records, for tuning
//   duplicate_bench write NAME N        a data file NAME of about N records (MAIL-2), for
//                                       timing the program's own --duplicates on it
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "bench/cpu_seconds.h"
#include "data/field_names.h"
#include "exchange/duplicate_finder.h"
#include "testing/labelled_contacts.h"

namespace {

using namespace recordia;
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

DuplicateResult run(const testing::LabelledSet& set) {
  DuplicateFinder finder(duplicate_fields_of(subset_captions(2, {})));
  finder.expect(set.records.size());
  for (std::size_t i = 0; i < set.records.size(); ++i)
    finder.add(static_cast<long>(i + 1), set.records[i]);
  return finder.find();
}

Pairs pairs_of(const DuplicateResult& result) {
  Pairs pairs;
  for (const DuplicateGroup& g : result.groups) {
    if (g.kind != PairKind::duplicate) continue;
    for (std::size_t i = 0; i < g.members.size(); ++i)
      for (std::size_t j = i + 1; j < g.members.size(); ++j)
        pairs.emplace_back(static_cast<std::uint32_t>(g.members[i].record - 1),
                           static_cast<std::uint32_t>(g.members[j].record - 1));
  }
  return pairs;
}

testing::LabelledSet make(std::size_t n, std::uint64_t seed) {
  testing::LabelledSetShape shape;
  shape.records = n;
  shape.seed = seed;
  return testing::make_labelled_set(shape);
}

std::string shown(const std::string& record) {
  std::string out;
  for (int k = 0; k < kFieldCount; ++k) {
    std::string f = record.substr(static_cast<std::size_t>(k) * kFieldWidth, kFieldWidth);
    f.erase(f.find_last_not_of(' ') + 1);
    out += f + " | ";
  }
  return out;
}

int quality(std::size_t n, int seeds) {
  double worst_f1 = 1;
  for (int seed = 1; seed <= seeds; ++seed) {
    const testing::LabelledSet set = make(n, static_cast<std::uint64_t>(seed));
    const double start = cpu_seconds();
    const DuplicateResult result = run(set);
    const double cpu = cpu_seconds() - start;
    const testing::PairQuality q = testing::pair_quality(set, pairs_of(result));
    std::printf(
        "records %zu seed %d: precision %.4f recall %.4f F1 %.4f (pairs found %llu, right %llu, "
        "true %llu; compared %llu) cpu %.3f s\n",
        set.records.size(), seed, q.precision, q.recall, q.f1,
        static_cast<unsigned long long>(q.found), static_cast<unsigned long long>(q.right),
        static_cast<unsigned long long>(q.truth), static_cast<unsigned long long>(result.pairs),
        cpu);
    worst_f1 = std::min(worst_f1, q.f1);
  }
  std::printf("lowest F1 %.4f\n", worst_f1);
  return 0;
}

int misses(std::size_t n, std::uint64_t seed) {
  const testing::LabelledSet set = make(n, seed);
  Pairs found = pairs_of(run(set));
  for (auto& [a, b] : found)
    if (a > b) std::swap(a, b);
  const std::set<std::pair<std::uint32_t, std::uint32_t>> found_set(found.begin(), found.end());
  const Pairs truth = testing::true_pairs(set);
  const std::set<std::pair<std::uint32_t, std::uint32_t>> truth_set(truth.begin(), truth.end());
  const DuplicateFields fields = duplicate_fields_of(subset_captions(2, {}));
  auto explain = [&](const char* what, std::uint32_t a, std::uint32_t b) {
    const MatchRecord ma = match_record(set.records[a], fields),
                      mb = match_record(set.records[b], fields);
    const PairVerdict v = compare_records(ma.parts(), mb.parts());
    std::printf("%s score %.3f name %.2f address %.2f: %s\n  %s\n  %s\n", what, v.score,
                v.scores.name, v.scores.address, verdict_reason(v).c_str(),
                shown(set.records[a]).c_str(), shown(set.records[b]).c_str());
  };
  for (const auto& [a, b] : truth)
    if (!found_set.count({a, b})) explain("MISSED", a, b);
  for (const auto& [a, b] : found_set)
    if (!truth_set.count({a, b})) explain("WRONG", a, b);
  return 0;
}

int write(const std::string& name, std::size_t n) {
  const testing::LabelledSet set = make(n, 7);
  std::ofstream records(name, std::ios::binary);
  for (const std::string& r : set.records) records << r;
  std::ofstream(name + ".FLD", std::ios::binary)
      << "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n2\r\n";
  std::ofstream(name + ".CNT", std::ios::binary) << set.records.size() + 1 << "\r\n";
  std::printf("%zu records in %s\n", set.records.size(), name.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "quality" && argc >= 3)
    return quality(std::strtoul(argv[2], nullptr, 10), argc > 3 ? std::atoi(argv[3]) : 3);
  if (what == "misses" && argc == 4)
    return misses(std::strtoul(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 10));
  if (what == "write" && argc == 4) return write(argv[2], std::strtoul(argv[3], nullptr, 10));
  std::fputs("usage: duplicate_bench quality N [SEEDS] | misses N SEED | write NAME N\n", stderr);
  return 2;
}
