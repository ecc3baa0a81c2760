// Flows that step through records by number and by date flag: the exact record with PgUp and
// PgDn around an edit, and the date-flag search from the main menu through its due records.
#include <gtest/gtest.h>

#include "program/flows_fixture.h"

namespace recordia::testing {
namespace {

class PagingFlowTest : public FlowTest {
 protected:
  PagingFlowTest() {
    std::vector<Record> records;
    for (int n = 1; n <= 10; ++n) {
      const std::string t = std::to_string(n);
      records.push_back({"card " + t, "line 2 of " + t, "l3", "l4", "l5", "l6"});
    }
    use_cards(records);
  }
  static constexpr char kSeven[] = "237\r";
};

TEST_F(PagingFlowTest, PagesAroundTheExactRecord) {
  struct Case {
    std::string keys;
    std::string shown;
    std::size_t error_signals;
  };
  const Case cases[] = {
      {"", "7", 0},
      {pg_dn, "8", 0},
      {pg_dn + pg_dn + pg_dn, "10", 0},
      {pg_dn + pg_dn + pg_dn + pg_dn, "10", 1},  // past the last record
      {pg_up, "6", 0},
      {pg_dn + pg_up + pg_up, "6", 0},
      {" ", "7", 1},  // SPACE is no command here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown + "/" + std::to_string(c.keys.size()));
    const std::size_t tones = terminal.tones().size();
    flow(kSeven + c.keys);
    ASSERT_TRUE(at_display_wait());
    EXPECT_EQ(record_no(), c.shown);
    EXPECT_EQ(field_on_screen(1), field_text("card " + c.shown));
    EXPECT_EQ(text_at(24, 1, 15), std::string(15, ' '));  // no "[SPACE]  Search"
    EXPECT_EQ(terminal.tones().size() - tones, 2 * c.error_signals);
  }
  // Record 1: PgUp is refused and record 1 stays.
  const std::size_t tones = terminal.tones().size();
  flow("231\r" + pg_up);
  EXPECT_EQ(record_no(), "1");
  EXPECT_EQ(terminal.tones().size() - tones, 2u);
}

// 7, PgDn to 8, an edit of 8 saved, PgUp to 7, PgDn: record 8 shows the saved text; the
// file holds it and nothing else changed.
TEST_F(PagingFlowTest, AnEditSavedWhilePagingIsSeenOnTheWayBack) {
  const std::string edit = "E" + enter() + "LINE" + enter(5) + "S";
  flow(kSeven + pg_dn + edit);
  ASSERT_TRUE(at_display_wait());
  EXPECT_EQ(record_no(), "8");
  EXPECT_EQ(field_on_screen(2), field_text("LINE 2 of 8"));
  const Record saved = {"card 8", "LINE 2 of 8", "l3", "l4", "l5", "l6"};
  EXPECT_EQ(read("CARDS"), file_with({{8, saved}}));
  EXPECT_EQ(count_file(), count_text(11));

  flow(kSeven + pg_dn + edit + pg_up);
  EXPECT_EQ(record_no(), "7");
  EXPECT_EQ(field_on_screen(2), field_text("line 2 of 7"));

  flow(kSeven + pg_dn + edit + pg_up + pg_dn);
  EXPECT_EQ(record_no(), "8");
  EXPECT_EQ(field_on_screen(2), field_text("LINE 2 of 8"));
  EXPECT_EQ(read("CARDS"), file_with({{8, saved}}));

  // An edit of 8 left with Esc is not seen after paging away and back.
  flow(kSeven + pg_dn + "E" + enter() + "LINE" + esc() + pg_up + pg_dn);
  EXPECT_EQ(record_no(), "8");
  EXPECT_EQ(field_on_screen(2), field_text("line 2 of 8"));
  EXPECT_EQ(read("CARDS"), file_with({}));
}

// Esc on a paged record ends at the main menu with the file closed.
TEST_F(PagingFlowTest, EscLeavesForTheMainMenu) {
  flow(kSeven + pg_dn + esc());
  EXPECT_TRUE(at_main_menu());
  EXPECT_FALSE(app.data_file.records.is_open());
  EXPECT_EQ(app.state.requested_record_number, 0);
}

class DateFlagFlowTest : public FlowTest {
 protected:
  // The terminal's date is 03-05-1993: today code 930305.
  DateFlagFlowTest() {
    use_cards({
        {"due today", "*930305* call", "", "", "", ""},
        {"not yet", "*930306*", "", "", "", ""},
        {"flag later in field", "x *930101*", "", "", "", ""},
        {"due long ago", "", "", "", "", "*880101*"},
        {"two flags", "*930101*", "", "", "*930201*", ""},
        {"no flag", "", "", "", "", ""},
    });
  }
};

TEST_F(DateFlagFlowTest, SpaceThroughTheDueRecordsThenTheEndScreen) {
  flow("9");
  ASSERT_TRUE(at_display_wait());
  EXPECT_EQ(record_no(), "1");
  EXPECT_EQ(text_at(24, 1, 15), "[SPACE]  Search");
  EXPECT_EQ(text_at(13, 42, 25), "Today's sort date: 930305");
  flow("9 ");
  EXPECT_EQ(record_no(), "4");
  flow("9  ");
  EXPECT_EQ(record_no(), "5");  // found once for its two flags
  flow("9   ");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(text_at(23, 35, 10), std::string(10, ' '));
  more("x");
  EXPECT_TRUE(at_main_menu());
  EXPECT_EQ(read("CARDS"), file_with({}));
}

// An edit saved on a due record (its flag moved on) and SPACE: the scan goes on with the next
// due record and the edit is in the file.
TEST_F(DateFlagFlowTest, AnEditOfADueRecordThenSpace) {
  flow("9 E" + enter(5) + "*930401*" + enter() + "S");
  ASSERT_TRUE(at_display_wait());
  EXPECT_EQ(record_no(), "4");
  flow("9 E" + enter(5) + "*930401*" + enter() + "S ");
  EXPECT_EQ(record_no(), "5");
  EXPECT_EQ(stored(4), record({"due long ago", empty_field(), empty_field(), empty_field(),
                               empty_field(), "*930401*"}));
  // A new date-flag search of the edited file passes it by.
  more("9 ");
  EXPECT_EQ(record_no(), "5");
  // An Esc from the pass, then SPACE.
  flow("9 E" + esc() + " ");
  EXPECT_EQ(record_no(), "5");
  EXPECT_EQ(read("CARDS"), file_with({}));
}

}  // namespace
}  // namespace recordia::testing
