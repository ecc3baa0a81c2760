// Flows that change the record file from a found or new record: delete of a found record and
// the empty-record search that finds it again, copy of a found record, and Add Record with
// its saves, each followed by a search over the changed file.
#include <gtest/gtest.h>

#include "program/flows_fixture.h"

namespace recordia::testing {
namespace {

class RecordFlowTest : public FlowTest {
 protected:
  RecordFlowTest() {
    use_cards({
        {"ADA", "12 Elm", "Boston MA", "A4", "A5", "A6"},
        {"BEA", "9 Oak", "Denver CO", "B4", "B5", "B6"},
        {"CAL", "3 Pine", "denver", "C4", "C5", "C6"},
        {"DAN", "7 Ash", "Austin TX", "D4", "D5", "D6"},
        {"EVE", "1 Fir", "DENVER", "E4", "E5", "E6"},
    });
  }
  static constexpr char kDenver[] = "211denver\r\r";
  static constexpr char kEmpty[] = "211 \r";
  const Record blank_record = {"", "", "", "", "", ""};
  const std::string alt_c = key(scan::kAltC);
  const std::string alt_o = key(scan::kAltO);
  const std::string alt_s = key(scan::kAltS);
};

// D D on a found record writes 300 blanks under its number and shows it empty with the same
// number and count; SPACE goes on with the next hit; the empty-record search finds it.
TEST_F(RecordFlowTest, DeleteAFoundRecordThenSpaceThenTheEmptyRecordSearch) {
  struct Case {
    std::string start;
    std::string to_delete;  // SPACEs before D D
    long deleted;
    std::string next;  // shown after the SPACE following the delete; "" for the end screen
  };
  const Case cases[] = {
      {kDenver, "", 2, "3"},
      {kDenver, "  ", 5, ""},
      {"21Bdenver\r\r", " ", 3, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + std::to_string(c.deleted));
    flow(c.start + c.to_delete + "DD");
    ASSERT_TRUE(at_display_wait());
    EXPECT_EQ(record_no(), std::to_string(c.deleted));
    EXPECT_EQ(text_at(1, 56, 21), "Number of Records: 5 ");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(field_on_screen(k), std::string(50, ' '));
    EXPECT_EQ(stored(c.deleted), std::string(300, ' '));
    EXPECT_EQ(read("CARDS"), file_with({{c.deleted, blank_record}}));
    EXPECT_EQ(count_file(), count_text(6));

    flow(c.start + c.to_delete + "DD ");
    if (c.next.empty()) {
      EXPECT_TRUE(at_end_screen());
    } else {
      EXPECT_EQ(record_no(), c.next);
    }
    // The empty-record search of the changed file finds the deleted record only.
    more(std::string(kEmpty));
    ASSERT_TRUE(at_display_wait());
    EXPECT_EQ(record_no(), std::to_string(c.deleted));
    more(std::string(kEmpty) + " ");
    EXPECT_TRUE(at_end_screen());
  }
}

// D then another key: the main menu, nothing written, and the record is found as before.
TEST_F(RecordFlowTest, DeleteAnsweredWithAnotherKeyKeepsTheRecord) {
  flow(std::string(kDenver) + "Dx");
  EXPECT_TRUE(at_main_menu());
  EXPECT_EQ(read("CARDS"), file_with({}));
  more(kDenver);
  EXPECT_EQ(record_no(), "2");
  more(std::string(kEmpty));
  EXPECT_TRUE(at_end_screen());
}

// Alt-C Alt-O on a found record appends it as shown (an unsaved swap included), the count
// file follows, the main menu counts it, and a search then finds the copy too.
TEST_F(RecordFlowTest, CopyOfAFoundRecordIsAppended) {
  flow(std::string(kDenver) + " " + alt_c + alt_o);
  EXPECT_TRUE(at_main_menu());
  EXPECT_EQ(read("CARDS"), file_with({{6, cards[2]}}));
  EXPECT_EQ(count_file(), count_text(7));
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 6 ");
  EXPECT_EQ(app.state.next_record_number, 7);
  more(std::string(kDenver) + "   ");
  EXPECT_EQ(record_no(), "6");
  EXPECT_EQ(field_on_screen(1), field_text("CAL"));
  more(std::string(kDenver) + "    ");
  EXPECT_TRUE(at_end_screen());

  // A second copy, of a record changed on the screen and not saved: the copy holds the
  // change, the shown record does not.
  more(std::string(kDenver) + alt_s + "13" + alt_c + alt_o);
  const Record swapped = {"Denver CO", "9 Oak", "BEA", "B4", "B5", "B6"};
  EXPECT_EQ(read("CARDS"), file_with({{6, cards[2]}, {7, swapped}}));
  EXPECT_EQ(count_file(), count_text(8));
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 7 ");

  // Alt-C then another key copies nothing.
  more(std::string(kDenver) + alt_c + "x");
  EXPECT_TRUE(at_main_menu());
  EXPECT_EQ(count_file(), count_text(8));
  EXPECT_EQ(read("CARDS").size(), 7u * 300);
}

class AddFlowTest : public RecordFlowTest {};

// Add Record: S appends, N starts a new record, S appends it, a second S rewrites it in
// place; a search then finds both new records and the main menu counts them.
TEST_F(AddFlowTest, SaveNewSaveTwiceThenASearchFindsBoth) {
  const std::string first = "1" + std::string("NEW ONE") + enter() + "Denver" + enter(5);
  flow(first + "S");
  EXPECT_EQ(read("CARDS"), file_with({{6,
                                       {"NEW ONE", "Denver", empty_field(), empty_field(),
                                        empty_field(), empty_field()}}}));
  EXPECT_EQ(count_file(), count_text(7));
  EXPECT_EQ(text_at(24, 1, 15), "[N] New  Record");

  const std::string second = "N" + std::string("NEW TWO") + enter() + "Denver too" + enter(5);
  flow(first + "S" + second);
  EXPECT_EQ(record_no(), "7");
  EXPECT_EQ(field_on_screen(1), field_text("NEW TWO"));

  flow(first + "S" + second + "S" + "E" + enter(2) + "edited" + enter(4) + "S" + esc());
  EXPECT_TRUE(at_main_menu());
  const Record one = {"NEW ONE",     "Denver",      empty_field(),
                      empty_field(), empty_field(), empty_field()};
  const Record two = {"NEW TWO",     "Denver too",  "edited",
                      empty_field(), empty_field(), empty_field()};
  EXPECT_EQ(read("CARDS"), file_with({{6, one}, {7, two}}));
  EXPECT_EQ(count_file(), count_text(8));
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 7 ");

  // S twice without a change between: still one record, rewritten.
  flow(first + "SS" + esc());
  EXPECT_EQ(read("CARDS"), file_with({{6, one}}));
  EXPECT_EQ(count_file(), count_text(7));

  // The search over the changed file: records 2, 3, 5 and both new ones.
  flow(first + "S" + second + "S" + "E" + enter(2) + "edited" + enter(4) + "S" + esc() + kDenver);
  EXPECT_EQ(record_no(), "2");
  more(std::string(kDenver) + "   ");
  EXPECT_EQ(record_no(), "6");
  EXPECT_EQ(field_on_screen(1), field_text("NEW ONE"));
  more(std::string(kDenver) + "    ");
  EXPECT_EQ(record_no(), "7");
  EXPECT_EQ(field_on_screen(3), field_text("edited"));
  more(std::string(kDenver) + "     ");
  EXPECT_TRUE(at_end_screen());
  // An exact-record look at the second new record.
  more("237\r");
  EXPECT_EQ(field_on_screen(2), field_text("Denver too"));
  EXPECT_EQ(text_at(1, 56, 21), "Number of Records: 7 ");
}

// Add Record on a new data file: record 1, count file 2.
TEST_F(AddFlowTest, AddToANewDataFile) {
  terminal.type("1FIRST" + enter(6) + "S" + esc() + "211first\r\r");
  run("FRESH");
  EXPECT_EQ(read("FRESH"), record({"FIRST", empty_field(), empty_field(), empty_field(),
                                   empty_field(), empty_field()}));
  EXPECT_EQ(read("FRESH.CNT"), "2\r\n");
  EXPECT_EQ(record_no(), "1");
}

}  // namespace
}  // namespace recordia::testing
