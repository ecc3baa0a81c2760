// Flows of an in-string Scan/Edit search: SPACE from hit to hit, with edits saved or left
// with Esc between them, forward and backward; the verified replacement; printing from the
// shown record and from the save prompt.
#include <gtest/gtest.h>

#include "program/flows_fixture.h"

namespace recordia::testing {
namespace {

class SearchEditFlowTest : public FlowTest {
 protected:
  SearchEditFlowTest() {
    use_cards({
        {"ADA", "12 Elm", "Boston MA", "A4", "A5", "A6"},
        {"BEA", "9 Oak", "Denver CO", "B4", "B5", "B6"},
        {"CAL", "3 Pine", "denver", "C4", "C5", ""},
        {"DAN", "7 Ash", "Austin TX", "D4", "D5", "D6"},
        {"EVE", "1 Fir", "DENVER", "E4", "E5", "E6"},
        {"FAY", "5 Yew", "Salem OR", "F4", "F5", "F6"},
    });
  }
  static constexpr char kForward[] = "211denver\r\r";
  static constexpr char kBackward[] = "21Bdenver\r\r";
};

TEST_F(SearchEditFlowTest, SpaceGoesFromHitToHitThenTheEndScreen) {
  struct Case {
    std::string start;
    std::vector<std::string> shown;  // the record number after each further SPACE
  };
  const Case cases[] = {
      {kForward, {"2", "3", "5"}},
      {kBackward, {"5", "3", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    for (std::size_t spaces = 0; spaces < c.shown.size(); ++spaces) {
      flow(c.start + std::string(spaces, ' '));
      ASSERT_TRUE(at_display_wait());
      EXPECT_EQ(record_no(), c.shown[spaces]);
      EXPECT_EQ(text_at(24, 1, 15), "[SPACE]  Search");
    }
    flow(c.start + std::string(c.shown.size(), ' '));
    EXPECT_TRUE(at_end_screen());
    EXPECT_EQ(read("CARDS"), file_with({}));
  }
}

// E on a hit, a changed line, Enter through the rest, S: the record is written, shown again
// as saved, and SPACE goes on with the hit after it (before it, backward).
TEST_F(SearchEditFlowTest, EditSavedThenSpaceGoesOnWithTheNextHit) {
  struct Case {
    std::string start;
    std::string to_edit;  // SPACEs to reach the record edited
    long edited;
    Record saved;
    std::string next;  // the record shown after the SPACE following the save
  };
  const Case cases[] = {
      {kForward, " ", 3, {"XAL", "3 Pine", "denver", "C4", "C5", empty_field()}, "5"},
      {kForward, "", 2, {"XEA", "9 Oak", "Denver CO", "B4", "B5", "B6"}, "3"},
      {kBackward, "", 5, {"XVE", "1 Fir", "DENVER", "E4", "E5", "E6"}, "3"},
      {kBackward, " ", 3, {"XAL", "3 Pine", "denver", "C4", "C5", empty_field()}, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + "/" + std::to_string(c.edited));
    const std::string edit = "EX" + enter(6);
    flow(c.start + c.to_edit + edit);
    ASSERT_TRUE(at_save_prompt());
    EXPECT_EQ(read("CARDS"), file_with({}));  // nothing written before S

    flow(c.start + c.to_edit + edit + "S");
    ASSERT_TRUE(at_display_wait());
    EXPECT_EQ(record_no(), std::to_string(c.edited));
    EXPECT_EQ(field_on_screen(1), field_text(c.saved[0]));
    EXPECT_EQ(text_at(24, 1, 15), "[SPACE]  Search");
    EXPECT_EQ(read("CARDS"), file_with({{c.edited, c.saved}}));
    EXPECT_EQ(count_file(), count_text(7));

    flow(c.start + c.to_edit + edit + "S ");
    ASSERT_TRUE(at_display_wait());
    EXPECT_EQ(record_no(), c.next);
    EXPECT_EQ(read("CARDS"), file_with({{c.edited, c.saved}}));
  }
}

// Two edits in one forward search, each saved: both are in the file and the scan ends.
TEST_F(SearchEditFlowTest, TwoSavedEditsInOneSearch) {
  flow(std::string(kForward) + "EX" + enter(6) + "S " + "E" + enter() + "Y" + enter(5) + "S  ");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(read("CARDS"),
            file_with({{2, {"XEA", "9 Oak", "Denver CO", "B4", "B5", "B6"}},
                       {3, {"CAL", "Y Pine", "denver", "C4", "C5", empty_field()}}}));
  EXPECT_EQ(count_file(), count_text(7));
}

// An edit pass left with Esc: the accepted lines show, nothing is written, SPACE goes on.
TEST_F(SearchEditFlowTest, EditLeftWithEscThenSpaceGoesOn) {
  struct Case {
    std::string start;
    long edited;
    std::string next;
  };
  const Case cases[] = {{kForward, 2, "3"}, {kBackward, 5, "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const std::string keys = c.start + "EX" + enter() + "Q" + esc();
    flow(keys);
    ASSERT_TRUE(at_display_wait());
    EXPECT_EQ(record_no(), std::to_string(c.edited));
    EXPECT_EQ(field_on_screen(1).substr(0, 1), "X");
    EXPECT_NE(field_on_screen(2).substr(0, 1), "Q");
    EXPECT_EQ(text_at(24, 1, 15), "[SPACE]  Search");

    flow(keys + " ");
    ASSERT_TRUE(at_display_wait());
    EXPECT_EQ(record_no(), c.next);
    EXPECT_EQ(read("CARDS"), file_with({}));
  }
  // Esc from the pass, then E and S: the accepted line is saved after all.
  flow(std::string(kForward) + "EX" + enter() + esc() + "E" + enter(6) + "S ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(read("CARDS"), file_with({{2, {"XEA", "9 Oak", "Denver CO", "B4", "B5", "B6"}}}));
}

// Esc at the save prompt loses the change and ends at the main menu.
TEST_F(SearchEditFlowTest, EscAtTheSavePromptWritesNothing) {
  flow(std::string(kForward) + "EX" + enter(6) + esc());
  EXPECT_TRUE(at_main_menu());
  EXPECT_EQ(read("CARDS"), file_with({}));
  EXPECT_FALSE(app.data_file.records.is_open());
}

class ReplaceFlowTest : public SearchEditFlowTest {};

// denver~Boulder: each hit asks "Replace ? (Y/N)"; Y writes the replacement, N does not, both
// go on with the next hit; the changed record is not shown again.
TEST_F(ReplaceFlowTest, YesWritesNoDoesNot) {
  struct Case {
    std::string answers;
    std::vector<std::pair<long, Record>> changes;
  };
  const Record cal_done = {"CAL", "3 Pine", "Boulder", "C4", "C5", ""};
  const Case cases[] = {
      {"NNN", {}},
      {"YYY", {{3, cal_done}}},  // only record 3 holds "denver" in these letters
      {"yNy", {}},               // Y on records holding other capitals writes them back unchanged
      {"NYN", {{3, cal_done}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    flow("211denver~Boulder\r\r" + c.answers);
    EXPECT_TRUE(at_end_screen());
    EXPECT_EQ(read("CARDS"), file_with(c.changes));
    EXPECT_EQ(count_file(), count_text(7));
  }
}

TEST_F(ReplaceFlowTest, TheQuestionThenTheNextHit) {
  flow("211denver~Boulder\r\r");
  EXPECT_EQ(text_at(16, 1, 15), "Replace ? (Y/N)");
  EXPECT_TRUE(cell(16, 1).attr.blink);
  EXPECT_EQ(record_no(), "2");
  flow("211Denver~Boulder\r\rY");
  EXPECT_EQ(text_at(16, 1, 15), "Replace ? (Y/N)");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(stored(2), record({"BEA", "9 Oak", "Boulder CO", "B4", "B5", "B6"}));
}

// Another key leaves the question on the screen and the record screen's commands work: an
// edit and its save, a label; then SPACE goes on with the next hit, which asks again.
TEST_F(ReplaceFlowTest, AnotherKeyLeavesTheQuestionForTheRecordScreen) {
  flow("211denver~Boulder\r\rx");
  ASSERT_TRUE(at_display_wait());
  EXPECT_EQ(text_at(16, 1, 15), "Replace ? (Y/N)");
  EXPECT_EQ(text_at(24, 1, 15), "[SPACE]  Search");
  EXPECT_EQ(read("CARDS"), file_with({}));

  flow("211denver~Boulder\r\rxPL");
  EXPECT_TRUE(at_display_wait());
  EXPECT_EQ(printed().substr(0, 52), field_text("BEA") + "\r\n");

  flow("211denver~Boulder\r\rx ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(text_at(16, 1, 15), "Replace ? (Y/N)");
  EXPECT_EQ(read("CARDS"), file_with({}));

  // An edit saved on the record screen shows the record again with the question; Y then
  // replaces in the record as edited.
  flow("211denver~Boulder\r\rx xEZ" + enter(6) + "S");
  EXPECT_EQ(text_at(16, 1, 15), "Replace ? (Y/N)");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(stored(3), record({"ZAL", "3 Pine", "denver", "C4", "C5", empty_field()}));
  flow("211denver~Boulder\r\rx xEZ" + enter(6) + "SY");
  EXPECT_EQ(record_no(), "5");
  EXPECT_EQ(stored(3), record({"ZAL", "3 Pine", "Boulder", "C4", "C5", empty_field()}));
  flow("211denver~Boulder\r\rx xEZ" + enter(6) + "SYN");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(read("CARDS"),
            file_with({{3, {"ZAL", "3 Pine", "Boulder", "C4", "C5", empty_field()}}}));
}

class PrintFlowTest : public SearchEditFlowTest {
 protected:
  // The standard label of a record: five fields and a blank line.
  std::string label(const Record& r) const {
    std::string out;
    for (int k = 0; k < 5; ++k) out += field_text(r[static_cast<std::size_t>(k)]) + "\r\n";
    return out + " \r\n";
  }
};

// P L on a shown hit prints its label and leaves the display wait; SPACE goes on.
TEST_F(PrintFlowTest, LabelFromTheShownRecordThenSpace) {
  flow(std::string(kForward) + "PL");
  EXPECT_TRUE(at_display_wait());
  EXPECT_EQ(record_no(), "2");
  EXPECT_EQ(printed(), label(cards[1]));
  EXPECT_TRUE(terminal.tones().empty());

  flow(std::string(kForward) + "PL Pl ");
  EXPECT_TRUE(at_display_wait());
  EXPECT_EQ(record_no(), "5");
  EXPECT_EQ(printed(), label(cards[1]) + label(cards[2]));
  EXPECT_EQ(read("CARDS"), file_with({}));

  // Backward the same.
  flow(std::string(kBackward) + "PL ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(printed(), label(cards[4]));
}

// P at the save prompt prints the fields as edited and shows the save prompt again; S then
// saves and SPACE goes on.
TEST_F(PrintFlowTest, LabelAtTheSavePromptReturnsToTheSavePrompt) {
  const std::string keys = std::string(kForward) + "EX" + enter(6) + "PL";
  flow(keys);
  EXPECT_TRUE(at_save_prompt());
  EXPECT_EQ(text_at(20, 2, 1), "S");
  EXPECT_TRUE(cell(20, 2).attr.blink);
  const Record edited = {"XEA", "9 Oak", "Denver CO", "B4", "B5", "B6"};
  EXPECT_EQ(printed(), label(edited));
  EXPECT_EQ(read("CARDS"), file_with({}));

  flow(keys + "S ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(read("CARDS"), file_with({{2, edited}}));
  EXPECT_EQ(printed(), label(edited));

  // A wrong second key at the save prompt: the error signal, the save prompt again.
  flow(std::string(kForward) + "EX" + enter(6) + "PT");
  EXPECT_TRUE(at_save_prompt());
  EXPECT_EQ(printed(), "");
  EXPECT_FALSE(terminal.tones().empty());
}

// Inserts and sheet labels printed from shown records keep their page state while SPACE goes
// from hit to hit; the main-menu entry after Esc completes the half-used page or sheet.
TEST_F(PrintFlowTest, TheMenuAfterEscCompletesAPageStartedOnTheRecordScreen) {
  struct Case {
    std::string prints;  // print commands, SPACE between them
    std::string feed;    // what the main-menu entry sends after Esc
  };
  const Case cases[] = {
      {"PI", std::string(39, '\n') + "\r\n"},
      {"PI PI", ""},  // two inserts fill the page
      {"PZ", std::string(49, '\n') + "\r\n"},
      {"PZ PC", std::string(33, '\n') + "\r\n"},
      {"PZ PZ PZ", ""},  // three labels fill the sheet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prints);
    flow(std::string(kForward) + c.prints);
    ASSERT_TRUE(at_display_wait());
    const std::string before = printed();
    EXPECT_FALSE(before.empty());
    flow(std::string(kForward) + c.prints + esc());
    EXPECT_TRUE(at_main_menu());
    EXPECT_EQ(printed(), before + c.feed);
    // A second entry feeds nothing more.
    more(esc());
    EXPECT_EQ(printed(), before + c.feed);
  }
}

}  // namespace
}  // namespace recordia::testing
