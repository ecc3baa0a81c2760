// The duplicate finder over whole sets of records: the groups and households of a small
// list, precision and recall on a labelled set with realistic corruptions, and the inputs
// that must neither hang nor grow quadratically.
#include "exchange/duplicate_finder.h"

#include <gtest/gtest.h>

#include "data/field_names.h"
#include "exchange/duplicate_blocking.h"
#include "platform/conversions.h"
#include "testing/labelled_contacts.h"

namespace recordia {
namespace {

using Fields = std::array<std::string, kFieldCount>;
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

std::string record(const Fields& fields) {
  std::string bytes;
  for (const std::string& f : fields) bytes += fit_field(f, kFieldWidth);
  return bytes;
}

DuplicateFields mail2() { return duplicate_fields_of(subset_captions(2, {})); }

DuplicateResult find_in(const std::vector<std::string>& records,
                        double threshold = kDefaultThreshold) {
  DuplicateFinder finder(mail2(), threshold);
  finder.expect(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) finder.add(static_cast<long>(i + 1), records[i]);
  return finder.find();
}

// The record numbers of each group of a kind.
std::vector<std::vector<long>> groups_of_kind(const DuplicateResult& result, PairKind kind) {
  std::vector<std::vector<long>> groups;
  for (const DuplicateGroup& g : result.groups) {
    if (g.kind != kind) continue;
    groups.emplace_back();
    for (const GroupMember& m : g.members) groups.back().push_back(m.record);
  }
  return groups;
}

// Every pair of record indexes (from 0) within a duplicate group.
Pairs duplicate_pairs(const DuplicateResult& result) {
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

TEST(DuplicateFinder, GroupsDuplicatesAndKeepsHouseholdsApart) {
  const std::vector<std::string> records = {
      record({"John Smith", "", "12 Main Street", "Denver, CO", "80202", "Smith"}),  // 1
      record({"Ann Lee", "", "3 Elm Road", "Boulder, CO", "80301", "Lee"}),          // 2
      record({"Jon Smith", "", "12 Main St.", "Denver, CO", "80202", ""}),           // 3
      record({"Jane Smith", "", "12 Main St", "Denver, CO", "80202", "Smith"}),      // 4
      record({}),                                                                    // 5: deleted
      record({"SMITH, JOHN", "", "12 MAIN ST", "DENVER", "", ""}),                   // 6
      record({"Ann Lee", "", "3 Elm Road", "Boulder, CO", "80301", "Lee"}),          // 7
      record({"John Smith", "", "14 Main Street", "Denver, CO", "80202", "Smith"}),  // 8
  };
  const DuplicateResult result = find_in(records);
  EXPECT_EQ(result.records, 8);
  EXPECT_EQ(result.compared, 7);  // the blank record takes no part
  EXPECT_EQ(groups_of_kind(result, PairKind::duplicate),
            (std::vector<std::vector<long>>{{1, 3, 6}, {2, 7}}));
  // Jane is another person of the household; the records of John are listed with her.
  EXPECT_EQ(groups_of_kind(result, PairKind::household),
            (std::vector<std::vector<long>>{{1, 3, 4, 6}}));
  const DuplicateGroup& lee = result.groups[1];
  EXPECT_EQ(lee.members[1].like, 2);
  EXPECT_EQ(verdict_reason(lee.members[1].verdict), "name, street, house number, postcode, place");
  EXPECT_FLOAT_EQ(lee.score, 1.0f);
}

TEST(DuplicateFinder, PrecisionAndRecallOnALabelledSet) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    testing::LabelledSetShape shape;
    shape.records = 1500;
    shape.seed = seed;
    const testing::LabelledSet set = testing::make_labelled_set(shape);
    const testing::PairQuality q =
        testing::pair_quality(set, duplicate_pairs(find_in(set.records)));
    EXPECT_GE(q.precision, 0.97) << "seed " << seed << ": " << q.right << " of " << q.found;
    EXPECT_GE(q.recall, 0.95) << "seed " << seed << ": " << q.right << " of " << q.truth;
    EXPECT_GT(q.truth, 500u) << "the set has duplicates to find";
  }
}

TEST(DuplicateFinder, InputsThatHoldNothingToFind) {
  EXPECT_TRUE(find_in({}).groups.empty());
  EXPECT_TRUE(
      find_in(std::vector<std::string>(100, std::string(kRecordLength, ' '))).groups.empty());
  // Records of nothing but box drawing and accents: nothing is a name.
  const std::string glyphs(kFieldWidth, '\xCD');
  EXPECT_TRUE(find_in(std::vector<std::string>(
                          50, record({glyphs, glyphs, glyphs, glyphs, glyphs, glyphs})))
                  .groups.empty());
  // Fields of 50 accented letters are names like any other.
  const std::string accents(kFieldWidth, '\x81');
  const DuplicateResult result =
      find_in({record({accents, accents, accents, accents, accents, accents}),
               record({accents, accents, accents, accents, accents, accents})});
  EXPECT_EQ(groups_of_kind(result, PairKind::duplicate), (std::vector<std::vector<long>>{{1, 2}}));
  // A record shorter than 300 bytes has empty fields past its end.
  EXPECT_TRUE(find_in({"John Smith"}).groups.empty());
}

TEST(DuplicateFinder, ManyRecordsAtOneAddressAreComparedInWindows) {
  // Many copies of one record are one group at once, with no pair compared.
  const std::vector<std::string> copies(
      20000, record({"John Smith", "", "12 Main Street", "Denver", "80202", "Smith"}));
  const DuplicateResult same = find_in(copies);
  ASSERT_EQ(same.groups.size(), 1u);
  EXPECT_EQ(same.groups[0].members.size(), 20000u);
  EXPECT_EQ(same.pairs, 0u);

  // Many different people at one address: each is compared with a window of neighbours per
  // key, not with every other one.
  std::vector<std::string> people;
  for (int i = 0; i < 20000; ++i)
    people.push_back(record({"Person" + std::to_string(i) + " Name" + std::to_string(i % 977), "",
                             "12 Main Street", "Denver", "80202", ""}));
  const DuplicateResult many = find_in(people);
  EXPECT_LT(many.pairs, 20000u * kWindow * 4);
}

}  // namespace
}  // namespace recordia
