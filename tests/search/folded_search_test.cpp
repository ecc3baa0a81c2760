// The letter-case-ignoring search of a run of records, on every path this processor can run:
// each path must give the answer of searching the upper-cased records, whatever the place of
// the hit among the vector lanes, the tails and the field boundaries.
#include "search/folded_search.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/conversions.h"
#include "search/matching.h"

namespace recordia {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

const char* path_name(FoldedSearchPath path) {
  switch (path) {
    case FoldedSearchPath::Scalar:
      return "scalar";
    case FoldedSearchPath::Sse2:
      return "SSE2";
    case FoldedSearchPath::Avx2:
      return "AVX2";
  }
  return "?";
}

// A text at a place of a run of blank records: record (from 0), field (from 0), offset.
struct Placement {
  std::size_t record, field, offset;
  std::string text;
};
std::size_t position(std::size_t record, std::size_t field, std::size_t offset) {
  return record * 300 + field * 50 + offset;
}
std::string records_with(std::size_t count, const std::vector<Placement>& placements,
                         char fill = ' ') {
  std::string records(count * 300, fill);
  for (const Placement& p : placements)
    records.replace(position(p.record, p.field, p.offset), p.text.size(), p.text);
  return records;
}

TEST(SearchFoldedSearchTest, EveryPathFindsTheSameHits) {
  // A run of records where the needle's first and last byte meet often without the middle:
  // every lane of a vector turn holds a candidate the full test must reject.
  std::string near_misses;
  for (int i = 0; i < 900 / 4; ++i) near_misses += "ZxXn";
  struct Case {
    const char* what;
    std::string records;
    std::string needle;
    std::size_t from;
    std::size_t expected;
  };
  const std::string mixed = records_with(4, {{2, 3, 10, "zEpHyRtOn"}});
  const Case cases[] = {
      {"at the very start", records_with(1, {{0, 0, 0, "smith"}}), "SMITH", 0, 0},
      {"in the high half of the first 64 positions", records_with(2, {{0, 0, 40, "Smith"}}),
       "SMITH", 0, 40},
      {"in the second vector turn", records_with(2, {{0, 1, 30, "SMITH"}}), "SMITH", 0,
       position(0, 1, 30)},
      {"in letters of both cases", mixed, "ZEPHYRTON", 0, position(2, 3, 10)},
      {"from the hit itself", mixed, "ZEPHYRTON", position(2, 3, 10), position(2, 3, 10)},
      {"from just past the hit", mixed, "ZEPHYRTON", position(2, 3, 10) + 1, kNone},
      {"across a field boundary only", records_with(3, {{1, 0, 47, "DENVER"}}), "DENVER", 0, kNone},
      {"across a boundary, then inside a field",
       records_with(3, {{1, 0, 47, "DENVER"}, {2, 5, 0, "denver"}}), "DENVER", 0,
       position(2, 5, 0)},
      {"ending at the end of the run (the scalar tail)", records_with(5, {{4, 5, 44, "denver"}}),
       "DENVER", 0, position(4, 5, 44)},
      {"one byte", records_with(3, {{2, 2, 7, "q"}}), "Q", 0, position(2, 2, 7)},
      {"a whole field", records_with(3, {{1, 4, 0, std::string(50, 'k')}}), std::string(50, 'K'), 0,
       position(1, 4, 0)},
      {"first and last byte code page 437 letters", records_with(3, {{1, 2, 5, "\x84g\x81"}}),
       "\x8EG\x9A", 0, position(1, 2, 5)},
      {"capitals of code page 437 as stored", records_with(3, {{1, 2, 5, "\x8EG\x9A"}}),
       "\x8EG\x9A", 0, position(1, 2, 5)},
      {"other high bytes are not letters", records_with(2, {{1, 1, 1, "\xA0x\xA0"}}), "\xA0X\xA0",
       0, position(1, 1, 1)},
      {"not letters at either end", records_with(2, {{1, 1, 20, "12-4"}}), "12-4", 0,
       position(1, 1, 20)},
      {"after many near misses", near_misses + records_with(1, {{0, 3, 3, "zxyn"}}), "ZXYN", 0,
       900 + position(0, 3, 3)},
      {"near misses only", near_misses, "ZXYN", 0, kNone},
      {"needle with small letters", records_with(2, {{1, 1, 1, "abc"}}), "abc", 0, kNone},
      {"records shorter than the needle", "ab", "ABC", 0, kNone},
      {"empty needle", records_with(1, {}), "", 0, kNone},
      {"needle longer than a field", records_with(2, {}, 'a'), std::string(51, 'A'), 0, kNone},
  };
  for (FoldedSearchPath path : folded_search_paths()) {
    for (const Case& c : cases) {
      EXPECT_EQ(find_inside_field_folded_on(path, c.records, c.needle, c.from), c.expected)
          << path_name(path) << ": " << c.what;
    }
  }
}

TEST(SearchFoldedSearchTest, EveryPathAgreesWithSearchingUpperCasedRecords) {
  // Records of a small alphabet (both cases, the code page 437 pairs, blanks) so that hits,
  // near hits and hits across field boundaries are frequent.
  const std::string alphabet = "aAbB \x84\x8E\x81\x9A";
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string records(300 * (1 + random() % 4), ' ');
    for (char& c : records) c = alphabet[random() % alphabet.size()];
    std::string needle(1 + random() % 5, ' ');
    for (char& c : needle) c = alphabet[random() % alphabet.size()];
    needle = upper_case(needle);
    const std::string upper = upper_case(records);
    for (std::size_t from = 0; from < records.size(); from += 1 + random() % 40) {
      const std::size_t expected = find_inside_field(upper, needle, from);
      for (FoldedSearchPath path : folded_search_paths())
        ASSERT_EQ(find_inside_field_folded_on(path, records, needle, from), expected)
            << path_name(path) << " round " << round << " needle " << needle << " from " << from;
    }
  }
}

TEST(SearchFoldedSearchTest, TheWidestPathIsTheOneInUse) {
  const std::vector<FoldedSearchPath> paths = folded_search_paths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), FoldedSearchPath::Scalar);
  EXPECT_EQ(paths.back(), widest_folded_search_path());
  if (paths.back() != FoldedSearchPath::Avx2)
    std::cout << "This processor has no AVX2: that path is not tested here.\n";
  // A path the processor lacks is never run: the widest one stands in.
  const std::string records = records_with(2, {{1, 1, 1, "xyz"}});
  EXPECT_EQ(find_inside_field_folded_on(FoldedSearchPath::Avx2, records, "XYZ"), position(1, 1, 1));
  EXPECT_EQ(find_inside_field_folded(records, "XYZ"), position(1, 1, 1));
}

}  // namespace
}  // namespace recordia
