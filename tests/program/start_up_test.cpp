// Start-up: the values every start sets whatever an earlier run left, and the constants it
// builds from today's date.
#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace recordia::testing {

namespace {

class StartUpTest : public ProgramTest {};

TEST_F(StartUpTest, EveryStartSortsByFiveCharactersAndBuildsTodaysCode) {
  // What an earlier run might have left: another sort count, other colours, another date.
  State& s = app.state;
  s.sort_character_count = 25;
  s.sort_array_size = 2000;
  s.today_code = "000000";
  terminal.set_date("12-31-2024");
  run("CLIENTS");
  EXPECT_EQ(text_at(5, 59, 20), "Sort= 5 Array=10,000");
  EXPECT_EQ(s.record_number_array.size(), 10001u);
  EXPECT_EQ(s.key_arrays[5].size(), 10001u);
  // Two-digit year, month, day; made at start-up, before any record screen is drawn.
  EXPECT_EQ(s.today_code, "241231");
  EXPECT_EQ(s.single_rule, std::string(79, '\xC4'));
  EXPECT_EQ(s.dashed_rule, std::string(79, '-'));
  EXPECT_EQ(s.name_box_top, "\xDA" + std::string(6, '\xC4') + "\xBF");
  EXPECT_EQ(s.label_border_character, 205);
  EXPECT_EQ(s.version_text, "5.0");
}

TEST_F(StartUpTest, TheDateOfFifthMarch1993GivesTheCode930305) {
  terminal.set_date("03-05-1993");
  run("CLIENTS");
  EXPECT_EQ(app.state.today_code, "930305");
}

}  // namespace
}  // namespace recordia::testing
