// End-to-end: a sorted block listing of the demo data file, chosen through the menus of the
// real program in tmux, reaching the printer file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

constexpr long kPageLines = 66;

TEST(SortedListingE2eTest, BlockListingOfTheDemoFileSortedByFieldSix) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(true);
  session.start("demo", "RECORDIA_PRINTER=out.prn");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("2");  // Search / Get Record
  ASSERT_TRUE(session.wait_for("6) Sort-print listing"));
  session.literal("6");
  ASSERT_TRUE(session.wait_for("characters at field # 6"));
  session.literal("6");
  ASSERT_TRUE(session.wait_for("1) Print block listing of entire record"));
  session.literal("1");
  ASSERT_TRUE(session.wait_for("Enter starting record number to print:"));
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("Enter  ending  record number to print:"));
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("Make printer ready then press any key"));
  session.literal("x");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version")) << "back at the main menu";

  // The demo file's 30 records on four pages of 66 lines; the surnames of field 6 in order.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::string printed;
  do {
    printed = session.file("out.prn");
  } while (std::count(printed.begin(), printed.end(), '\n') < 4 * kPageLines &&
           std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 4 * kPageLines);
  EXPECT_EQ(printed.substr(0, 17), "     13      1013");  // ASHBY sorts first
  const std::size_t ashby = printed.find("ASHBY");
  const std::size_t blackwood = printed.find("BLACKWOOD");
  const std::size_t boyle = printed.find("BOYLE");
  ASSERT_NE(ashby, std::string::npos);
  EXPECT_LT(ashby, blackwood);
  EXPECT_LT(blackwood, boyle);
  EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n");
}

}  // namespace
}  // namespace recordia::e2e
