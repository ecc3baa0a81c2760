#include "data/sequential_items.h"

#include <gtest/gtest.h>

namespace recordia {
namespace {

TEST(ItemWriter, QuotedTextsNumbersCommasAndLineEnds) {
  ItemWriter w;
  w.number(15);
  w.number(0);
  w.text("5");
  w.number(2.5);
  w.end_line();
  w.text("");
  w.end_line();
  EXPECT_EQ(w.bytes(), "15,0,\"5\",2.5\r\n\"\"\r\n");
}

TEST(ItemReader, ReadsItemsAcrossLinesAndReportsEndedEarly) {
  ItemReader r("7,0,\"a, b\"\r\n\"NAME    \"\r\n 12 ,x\r\n");
  double n;
  std::string t;
  ASSERT_TRUE(r.number(n));
  EXPECT_EQ(n, 7);
  ASSERT_TRUE(r.number(n));
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(r.text(t));
  EXPECT_EQ(t, "a, b");
  ASSERT_TRUE(r.text(t));
  EXPECT_EQ(t, "NAME    ");
  ASSERT_TRUE(r.number(n));
  EXPECT_EQ(n, 12);
  ASSERT_TRUE(r.text(t));
  EXPECT_EQ(t, "x");
  EXPECT_FALSE(r.text(t));
  EXPECT_FALSE(r.number(n));
}

TEST(ItemReader, DamagedContentNeverCrashes) {
  const std::string samples[] = {"",     "\"unclosed", ",,,,", std::string(3, '\0'),
                                 "\x1a", "\"a\"b,c"};
  for (const std::string& s : samples) {
    ItemReader r(s);
    std::string t;
    int items = 0;
    while (r.text(t) && items < 100) ++items;
    EXPECT_LT(items, 100);
  }
}

}  // namespace
}  // namespace recordia
