// Get exact record #, the date-flag search and Total Numbers through the menus.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/jumps.h"
#include "platform/key_text.h"
#include "search/search_engine.h"
#include "search/search_program_fixture.h"

namespace recordia::testing {
namespace {

class SearchExactTest : public SearchProgramTest {
 protected:
  void make_numbered(int n) {
    std::vector<Record> records;
    for (int i = 1; i <= n; ++i)
      records.push_back({"card " + std::to_string(i), "", "", "", "", ""});
    make_cards(records);
  }
  const std::string pg_up = key(scan::kPgUp);
  const std::string pg_dn = key(scan::kPgDn);
};

TEST_F(SearchExactTest, PromptThenTheRecord) {
  make_numbered(25);
  start("23");
  EXPECT_EQ(text_at(13, 18, 45), "   Search For Known Record Number            ");
  EXPECT_EQ(text_at(17, 16, 34), "Enter record number to search for:");
  EXPECT_EQ(cell(19, 16).ch, 16);
  EXPECT_EQ(text_at(9, 18, 44), "1) Search All Fields...Scan-Edit B) Backward");

  start("2325\r");
  EXPECT_EQ(app.state.displayed_record_number, 25);
  EXPECT_EQ(app.state.working_field(1), field_text("card 25"));
  EXPECT_EQ(text_at(24, 1, 15), std::string(15, ' '));  // no "[SPACE]  Search"
}

TEST_F(SearchExactTest, NumbersOutsideTheFileBeepAndGoToTheMenu) {
  make_numbered(25);
  for (const std::string typed :
       {"26", "0", "-3", "abc", "", "0.4", "25.6", "99999999999999999999", "1e400", "-1e400"}) {
    SCOPED_TRACE(typed);
    const int beeps = terminal.beeps();
    start("23" + typed + "\r");
    EXPECT_EQ(terminal.beeps(), beeps + 1);
    EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
    EXPECT_FALSE(app.data_file.records.is_open());
  }
}

TEST_F(SearchExactTest, PagingStepsThroughTheNeighbours) {
  make_numbered(25);
  struct Case {
    std::string keys;
    long shown;
    std::size_t error_signals;
  };
  const Case cases[] = {
      {"237\r", 7, 0},         {"237\r" + pg_dn, 8, 0},   {"237\r" + pg_dn + pg_up + pg_up, 6, 0},
      {"231\r" + pg_up, 1, 1}, {"2325\r" + pg_dn, 25, 1}, {"2324\r" + pg_dn + pg_dn + pg_up, 24, 1},
      {"237\r ", 7, 1},  // SPACE is not a command here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    terminal.type(c.keys);
    const std::size_t tones = terminal.tones().size();
    run("CARDS");
    EXPECT_EQ(app.state.displayed_record_number, c.shown);
    EXPECT_EQ(app.state.working_field(1), field_text("card " + std::to_string(c.shown)));
    EXPECT_EQ(terminal.tones().size() - tones, 2 * c.error_signals);
  }
}

TEST_F(SearchExactTest, AKeyWaitingBeforeTheReadGoesToTheMenu) {
  // The read of the exact record is a pass of the scan, and every pass looks at the keyboard.
  make_numbered(25);
  terminal.type("237\r");
  terminal.type_ahead(pg_dn);
  run("CARDS");
  EXPECT_EQ(app.state.displayed_record_number, 0);
  EXPECT_FALSE(app.data_file.records.is_open());
  EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
  EXPECT_TRUE(terminal.script_done());  // the key was used up
}

TEST_F(SearchExactTest, DateFlagsDueTodayOrEarlier) {
  terminal.set_date("03-15-1995");
  // Record 4 shows that a flag cut short still counts as due, record 5 that a flag must open its
  // field, and record 6 that two due flags list a record once.
  make_cards({
      {"*950315* today", "", "", "", "", ""},
      {"", "*950316* tomorrow", "", "", "", ""},
      {"", "", "*950101*", "", "", ""},
      {"", "", "", "", "", "*9503"},
      {"x *950101*", "", "", "", "", ""},
      {"", "*950101*", "", "", "*950201*", ""},
      {"", "", "", "", "", ""},
  });
  EXPECT_EQ(shown_records("9"), (std::vector<long>{1, 3, 4, 6}));
  EXPECT_EQ(shown_records("d"), (std::vector<long>{1, 3, 4, 6}));
}

TEST_F(SearchExactTest, DateFlagsAcrossTheCentury) {
  terminal.set_date("01-05-2000");
  make_cards({{"*991231*", "", "", "", "", ""}, {"*000104*", "", "", "", "", ""}});
  EXPECT_EQ(shown_records("9"), (std::vector<long>{2}));
}

TEST_F(SearchExactTest, DateFlagSearchEndsAndStops) {
  make_cards({{"no flags", "", "", "", "", ""}});
  start("9");
  EXPECT_TRUE(at_end_screen());
  terminal.type("9");
  terminal.type_ahead("x");
  run("CARDS");
  EXPECT_FALSE(at_end_screen());
  EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
}

TEST_F(SearchExactTest, DateFlagStatusLine) {
  std::filesystem::create_directory(dir + "/NOFILE");
  app.state.current_file_name = "NOFILE";
  app.state.normal_colours = {3, 1};
  EXPECT_THROW(run_date_flag_search(app), BasicError);  // the record file cannot be opened
  EXPECT_EQ(text_at(19, 35, 13), "Searching ...");
  EXPECT_EQ(cell(19, 35).attr, (Attribute{3, 1, true}));
}

// 42 blanks and 8 characters fill the 50-character field, putting the number in its last 8
// positions.
std::string with_number(const std::string& last8) { return std::string(42, ' ') + last8; }

TEST_F(SearchExactTest, TotalNumbersOfTheFoundRecords) {
  make_cards({
      {"a" + with_number("  125.50").substr(1), "denver", "", "", "", ""},
      {with_number("   -20.5"), "DENVER", "", "", "", ""},
      {with_number("$125.50 "), "denver", "", "", "", ""},
      {with_number("    1000"), "boston", "", "", "", ""},
  });
  start("216\r");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(text_at(23, 35, 7), " 1105  ");
  EXPECT_EQ(cell(23, 35).attr.background, app.state.normal_colours.foreground & 7);
  start("216denver\r\r");
  EXPECT_EQ(text_at(23, 35, 6), " 105  ");
  EXPECT_EQ(app.state.field_1_total, 105.0f);
  // Cancelling numbers show no total.
  make_cards({{with_number("   -20.5"), "", "", "", "", ""},
              {with_number("    20.5"), "", "", "", "", ""}});
  start("216\r");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(text_at(23, 35, 8), std::string(8, ' '));
}

TEST_F(SearchExactTest, AKeyEndsATotalRunWithoutTheTotal) {
  make_cards({{with_number("      12"), "", "", "", "", ""}});
  terminal.type("216\r");
  terminal.type_ahead("x");
  run("CARDS");
  EXPECT_FALSE(at_end_screen());
  EXPECT_EQ(app.state.field_1_total, 0.0f);  // the main-menu entry reset it
}

}  // namespace
}  // namespace recordia::testing
