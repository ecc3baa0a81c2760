// The backward in-string search over a file of several read blocks: the same hits as the
// forward search, last first, whether the first name alone or further names decide, and the
// unverified replacement applied backward to every record that holds the search part.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "program/flows_fixture.h"

namespace recordia::testing {
namespace {

constexpr long kCards = 2600;  // more than two blocks of 1,024 records

class BackwardBlocksTest : public FlowTest {
 protected:
  BackwardBlocksTest() {
    // Hits at both ends and on both sides of the block boundaries, counted from either end.
    const std::map<long, std::string> city = {
        {1, "Denver CO"}, {2, "denver"},         {976, "DENVER CO"},
        {977, "Denver"},  {1024, "denver co"},   {1025, "DENVER CO"},
        {1577, "Denver"}, {2599, "x denver CO"}, {2600, "DENVER"}};
    for (long n = 1; n <= kCards; ++n) {
      auto it = city.find(n);
      cards.push_back({"card " + std::to_string(n), "street",
                       it == city.end() ? "Austin TX" : it->second, "", "", ""});
    }
  }
  // The record numbers SPACE after SPACE shows, until the end screen.
  std::vector<long> shown(const std::string& start) {
    std::vector<long> numbers;
    for (std::size_t spaces = 0;; ++spaces) {
      flow(start + std::string(spaces, ' '));
      if (!at_display_wait() || spaces > 20) break;
      numbers.push_back(std::stol(record_no()));
    }
    EXPECT_TRUE(at_end_screen());
    return numbers;
  }
};

TEST_F(BackwardBlocksTest, TheHitsOfTheForwardSearchLastFirst) {
  struct Case {
    const char* names;
    std::vector<long> forward;
  };
  const Case cases[] = {
      {"denver\r\r", {1, 2, 976, 977, 1024, 1025, 1577, 2599, 2600}},
      // The second name rejects records the first name's finder hands over.
      {"denver\r co\r\r", {1, 976, 1024, 1025, 2599}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    EXPECT_EQ(shown(std::string("211") + c.names), c.forward);
    std::vector<long> backward = c.forward;
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(shown(std::string("21B") + c.names), backward);
  }
}

TEST_F(BackwardBlocksTest, UnverifiedReplaceBackwardChangesExactlyTheRecordsHoldingThePart) {
  flow("21BDENVER~~Boulder\r\r");
  EXPECT_TRUE(at_end_screen());
  std::vector<std::pair<long, Record>> changes;
  for (long n : {976L, 1025L, 2600L}) {  // the part in its exact letters
    Record r = cards[static_cast<std::size_t>(n - 1)];
    r[2].replace(r[2].find("DENVER"), 6, "Boulder");
    changes.push_back({n, r});
  }
  EXPECT_EQ(read("CARDS"), file_with(changes));
}

}  // namespace
}  // namespace recordia::testing
