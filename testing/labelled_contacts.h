// Labelled sets of address records for measuring the duplicate finder: people (and a few
// companies) at addresses in the United States and Germany, each written one to five times
// with the corruptions that real lists collect (typing errors, OCR confusions, abbreviations,
// missing values, first and last names swapped, familiar forms of given names, case and
// punctuation), and households (another person of the same family at the same address)
// that must be kept apart. Records are in the layout MAIL-2 (NAME, COMPANY, ADDRESS,
// CITY,ST., ZIP CODE, LAST NM.), code page 437. The same seed gives the same set everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace recordia::testing {

struct LabelledSet {
  std::vector<std::string> records;   // 300 bytes each
  std::vector<std::uint32_t> entity;  // the person or company each record is of
};

struct LabelledSetShape {
  std::size_t records = 1000;     // about this many records
  int most_copies = 5;            // records of one entity, 1 to this
  double duplicated_share = 0.4;  // entities written more than once
  double household_share = 0.15;  // entities with a second person at their address
  double company_share = 0.1;     // entities that are companies
  std::uint64_t seed = 1;
};

LabelledSet make_labelled_set(const LabelledSetShape& shape);

// The pairs of record indexes (lower first) that are of one entity.
std::vector<std::pair<std::uint32_t, std::uint32_t>> true_pairs(const LabelledSet& set);

// Precision and recall of the pairs found (record indexes, in any order) against the labels.
struct PairQuality {
  double precision = 0;
  double recall = 0;
  double f1 = 0;
  std::uint64_t found = 0, right = 0, truth = 0;
};
PairQuality pair_quality(const LabelledSet& set,
                         std::vector<std::pair<std::uint32_t, std::uint32_t>> found);

}  // namespace recordia::testing
