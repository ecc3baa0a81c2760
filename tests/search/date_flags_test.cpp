#include "search/date_flags.h"

#include <gtest/gtest.h>

#include "data/record_file.h"

namespace recordia {
namespace {

TEST(SearchDateFlagsTest, DueAgainstTodayCode) {
  struct Case {
    std::string field;
    std::string today;
    bool due;
  };
  const Case cases[] = {
      {"*950315*", "950315", true},   {"*950101* call back", "950315", true},
      {"*9503", "950315", true},  // 9503 is below 950315
      {"*950316*", "950315", false},  {"x *950101*", "950315", false},
      {" *950101*", "950315", false}, {"*991231*", "000105", false},  // 991231 is greater than 105
      {"*000105*", "000105", true},   {"*      *", "950315", true},   // no number counts as 0
      {"*abc", "950315", true},       {"950101", "950315", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_due_date_flag(field_text(c.field), c.today), c.due) << c.field << " " << c.today;
}

TEST(SearchDateFlagsTest, AnyFieldOfTheRecord) {
  RecordFields f;
  for (auto& x : f) x = field_text("");
  EXPECT_FALSE(has_due_date_flag(f, "950315"));
  // Index 4 is the fifth field, so a flag is found outside the first field too; 950301 is below
  // 950315.
  f[4] = field_text("*950301*");
  EXPECT_TRUE(has_due_date_flag(f, "950315"));
}

}  // namespace
}  // namespace recordia
