#include "search/bulk_commands.h"

#include <gtest/gtest.h>

#include "data/record_file.h"

namespace recordia {
namespace {

TEST(SearchSpecialCommandsTest, AccountPutsTheNumberLeftOfField1) {
  EXPECT_EQ(account_field_1(12, field_text("  SMITH JOHN")), "12        SMITH JOHN");
  // Twice: a second number in front of the first.
  EXPECT_EQ(field_text(account_field_1(3, field_text(account_field_1(3, "A")))),
            field_text("3        3        A"));
  // Cut at 50 when stored.
  EXPECT_EQ(field_text(account_field_1(1000, std::string(50, 'z'))),
            "1000        " + std::string(38, 'z'));
}

TEST(SearchSpecialCommandsTest, RotateMovesTheAttnLine) {
  RecordFields f = {field_text("1"), field_text("2"),          field_text("3"),
                    field_text("4"), field_text("ATTN: Pell"), field_text("6")};
  const RecordFields r = rotate_attn_line(f);
  EXPECT_EQ(r[0], field_text("1"));
  EXPECT_EQ(r[1], field_text("ATTN: Pell"));
  EXPECT_EQ(r[2], field_text("2"));
  EXPECT_EQ(r[3], field_text("3"));
  EXPECT_EQ(r[4], field_text("4"));
  EXPECT_EQ(r[5], field_text("6"));
  // Only these capitals, anywhere in field 5.
  f[4] = field_text("attn: Pell");
  EXPECT_EQ(rotate_attn_line(f), f);
  f[4] = field_text("For ATTN:x");
  EXPECT_EQ(rotate_attn_line(f)[1], field_text("For ATTN:x"));
}

}  // namespace
}  // namespace recordia
