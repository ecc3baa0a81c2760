#include "search/totals.h"

#include <gtest/gtest.h>

#include "data/record_file.h"

namespace recordia {
namespace {

std::string with_number(const std::string& last8) {
  return field_text(std::string(42, 'n') + last8);
}

TEST(SearchTotalsTest, NumberInTheLast8Characters) {
  struct Case {
    std::string last8;
    double value;
  };
  const Case cases[] = {
      {"  125.50", 125.5}, {"   -20.5", -20.5}, {"$125.50 ", 0},        {"   1,250", 1},
      {"        ", 0},     {"  1.5E2 ", 150},   {"12345678", 12345678},
  };
  for (const Case& c : cases) EXPECT_EQ(field_1_number(with_number(c.last8)), c.value) << c.last8;
  // Digits before character 43 are not read.
  EXPECT_EQ(field_1_number(field_text(std::string(41, ' ') + "9" + "      12")), 12);
}

TEST(SearchTotalsTest, EachAdditionRoundedToSinglePrecision) {
  float total = 0;
  for (int i = 0; i < 10; ++i) total = add_to_field_1_total(total, with_number("     0.1"));
  float expected = 0;
  // Adds in double and rounds back to float each time, the same steps the total must take, so the
  // comparison can be exact.
  for (int i = 0; i < 10; ++i) expected = static_cast<float>(static_cast<double>(expected) + 0.1);
  EXPECT_EQ(total, expected);
  EXPECT_NE(static_cast<double>(total), 1.0);  // single precision shows, as it always did
  // 16777216 + 1 stays 16777216 in single precision.
  EXPECT_EQ(add_to_field_1_total(16777216.0f, with_number("       1")), 16777216.0f);
  // Numbers that cancel give 0.
  EXPECT_EQ(add_to_field_1_total(add_to_field_1_total(0, with_number("   125.5")),
                                 with_number("  -125.5")),
            0.0f);
}

}  // namespace
}  // namespace recordia
