// The search pop-up, the search screen and the all-fields, left-to-right and field menus.
#include <gtest/gtest.h>

#include "platform/key_text.h"
#include "search/search_engine.h"
#include "search/search_program_fixture.h"
#include "sort/sort_print_run.h"

namespace recordia::testing {
namespace {

// Walks through the menus by scripted keys and checks what each one draws, which colours it uses
// and which mode or action it leaves in app.state. The path runs from the main menu to the pop-up,
// from there to the all-fields or left-to-right menu, and on to a field menu or a name prompt. A
// run stops where the keys run out, so the screen can be examined at that wait. Where a choice has
// a visible effect later, the keys go on to the end of the search and the printed bytes are
// compared too.
class SearchMenusTest : public SearchProgramTest {
 protected:
  // Two of the three cards have a field 4 that begins with "den" in some mix of case, which the
  // left-to-right print runs below rely on. The record count of 3 also appears on the search
  // screen.
  SearchMenusTest() {
    make_cards({{"1001", "Osgood", "", "Denver, CO", "", ""},
                {"1002", "Tobias", "", "Boston", "", ""},
                {"1003", "Agatha", "", "DENVER", "", ""}});
  }
};

TEST_F(SearchMenusTest, PopUpDrawnOverTheMainMenuAndErasedByEsc) {
  start("2");
  EXPECT_EQ(text_at(7, 56, 19), "1) In-string search");
  EXPECT_EQ(text_at(16, 56, 24), "A) Sort-pt.lrg.blnk RA's");
  EXPECT_EQ(cell(7, 56).attr.foreground, app.state.highlight_colours.foreground);
  EXPECT_EQ(cell(7, 57).attr.foreground, app.state.normal_colours.foreground);
  EXPECT_EQ(cell(6, 55).ch, 223);
  EXPECT_EQ(cell(6, 55).attr.foreground, app.state.frame_colours.foreground);
  EXPECT_EQ(cell(17, 80).ch, 219);
  EXPECT_EQ(cell(18, 53).ch, 223);
  EXPECT_EQ(cell(16, 53).ch, 219);
  const std::string menu_row_7 = text_at(7, 1, 54);

  start("2\x1B");
  for (int r = 6; r <= 18; ++r) EXPECT_EQ(text_at(r, 55, 26), std::string(26, ' ')) << r;
  for (int r = 16; r <= 18; ++r) EXPECT_EQ(text_at(r, 53, 2), "  ") << r;
  EXPECT_EQ(text_at(7, 1, 54), menu_row_7);  // the main menu stays
  EXPECT_EQ(text_at(2, 56, 18), "Number of records:");
  // Back at the main menu's key wait: 2 opens the pop-up again.
  start(
      "2\x1B"
      "2");
  EXPECT_EQ(text_at(7, 56, 19), "1) In-string search");
}

TEST_F(SearchMenusTest, PopUpRefusesOtherKeys) {
  start("2z");
  EXPECT_EQ(terminal.tones(), (std::vector<ScriptedTerminal::Tone>{{1000, 2}, {800, 2}}));
  EXPECT_EQ(text_at(7, 56, 19), "1) In-string search");
}

TEST_F(SearchMenusTest, SortPrintItemsRunTheirModeAndLabelType) {
  struct Case {
    std::string key;
    SortPrintMode mode;
    int ra_type;
  };
  using M = SortPrintMode;
  const Case cases[] = {{"4", M::standard_labels, 0},
                        {"5", M::special_labels, 0},
                        {"6", M::listing, 0},
                        {"8", M::return_address_labels, 1},
                        {"9", M::return_address_labels, 2},
                        {"A", M::return_address_labels, 3},
                        {"a", M::return_address_labels, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // By field 1, the block listing style for a listing, all records, printer ready.
    const std::string run_keys =
        std::string("1") + (c.mode == M::listing ? "1" : "") + kEnterKey + kEnterKey + "x";
    app.state.ra_label_type = 0;
    printer_sink.clear();
    start("2" + c.key + run_keys);
    const std::string through_the_menu = printed();
    ASSERT_FALSE(through_the_menu.empty());
    // The same run started with the mode and RA label type the item names prints the same
    // bytes (the three RA label types print three different layouts).
    printer_sink.clear();
    app.state.ra_label_type = c.ra_type;
    terminal.type(run_keys);
    EXPECT_EQ(sort_print_run(app, c.mode), Next::main_menu);
    EXPECT_EQ(printed(), through_the_menu);
  }
}

TEST_F(SearchMenusTest, SearchScreenAndAllFieldsMenu) {
  start("21");
  EXPECT_EQ(row(1).substr(0, 49), "                             Total Records=  3   ");
  EXPECT_EQ(cell(1, 1).attr.foreground, app.state.highlight_colours.foreground);
  EXPECT_EQ(cell(5, 16).ch, 223);
  EXPECT_EQ(cell(15, 65).ch, 219);
  EXPECT_EQ(cell(16, 14).ch, 223);
  EXPECT_EQ(text_at(9, 18, 44), "1) Search All Fields...Scan-Edit B) Backward");
  EXPECT_EQ(text_at(14, 18, 47), "6) Search All Fields...Total Numbers in Field 1");
  EXPECT_EQ(text_at(25, 35, 10), "[ESC] Menu");
  // The text starts in column 18 and the B of "B) Backward" is 33 characters further on, in column
  // 51. It is highlighted as a second key on the same row.
  EXPECT_EQ(cell(9, 51).attr.foreground, app.state.highlight_colours.foreground);
  EXPECT_EQ(cell(25, 36).attr.foreground, app.state.highlight_colours.foreground);
  // Another key: one short beep, nothing changes.
  const int beeps = terminal.beeps();
  start("21q");
  EXPECT_EQ(terminal.beeps(), beeps + 1);
  // A wrong key here gives a plain beep, unlike the pop-up, which answers with the two-tone error
  // signal.
  EXPECT_TRUE(terminal.tones().empty());
  EXPECT_EQ(text_at(9, 18, 44), "1) Search All Fields...Scan-Edit B) Backward");
}

TEST_F(SearchMenusTest, Key1ShowsTheReplaceHintsAndItsStatusLine) {
  start("211");
  EXPECT_EQ(text_at(2, 10, 59), "  Search and replace with verify: SEARCHNAME~REPLACENAME   ");
  EXPECT_EQ(text_at(3, 10, 59), "  Search and replace w/no verify: SEARCHNAME~~REPLACENAME  ");
  EXPECT_EQ(row(23).substr(0, 79),
            "CAUTION:IF REPLACE NAME IS LONGER THAN SEARCH NAME, RH CHARACTERS COULD BE LOST");
  EXPECT_EQ(cell(2, 11).attr.foreground, app.state.normal_colours.background);
  // Choosing an item blanks its "1)" and shows the row in reversed colours; that row then serves
  // as the status line.
  EXPECT_EQ(text_at(9, 18, 44), "   Search All Fields...Scan-Edit B) Backward");
  EXPECT_EQ(cell(9, 18).attr.background, app.state.normal_colours.foreground & 7);
  EXPECT_EQ(text_at(17, 16, 51), "Enter search name or [ENTER]-only for all records: ");
  EXPECT_EQ(cell(19, 16).ch, 16);
  // The cursor waits directly after the pointer character in column 16.
  EXPECT_EQ(console.cursor_column(), 17);
}

TEST_F(SearchMenusTest, KeyBHasNoStatusLineAndNoHints) {
  start("21b");
  EXPECT_TRUE(app.state.backward_search_flag);
  // The row still has its "1)", which shows that it was not turned into a status line, although B
  // shares the row with key 1.
  EXPECT_EQ(text_at(9, 18, 44), "1) Search All Fields...Scan-Edit B) Backward");
  EXPECT_EQ(text_at(2, 11, 10), std::string(10, ' '));
  EXPECT_EQ(text_at(17, 16, 20), "Enter search name or");
}

TEST_F(SearchMenusTest, AllFieldsActionsChooseTheirAction) {
  struct Case {
    std::string key;
    FoundRecordAction action;
    int row;
    std::string status;
  };
  const Case cases[] = {
      {"x", FoundRecordAction::large_blank_ra, 6,
       "   Search All Fields...Print.LG-BLNK.RA Labels "},
      {"Y", FoundRecordAction::small_blank_ra, 7,
       "   Search All Fields...Print.SM-BLNK.RA Labels "},
      {"z", FoundRecordAction::large_bordered_ra, 8,
       "   Search All Fields...Print.LG-BORD.RA Labels "},
      {"2", FoundRecordAction::labels_6, 10, "   Search All Fields...Print 3.5 6-LPI Labels "},
      {"3", FoundRecordAction::inserts, 11, "   Search All Fields...Print #10 Inserts "},
      {"4", FoundRecordAction::special_labels, 12, "   Search All Fields...Print Special Labels "},
      {"5", FoundRecordAction::labels_8, 13, "   Search All Fields...Print 3.5 8-LPI Labels "},
      {"6", FoundRecordAction::total, 14, "   Search All Fields...Total Numbers in Field 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    start("21" + c.key);
    EXPECT_EQ(text_at(c.row, 18, static_cast<int>(c.status.size())), c.status);
    EXPECT_EQ(text_at(2, 11, 10), std::string(10, ' '));  // no replace hints
    // Through to the end of the search: what it printed and the total it showed are what a
    // search with the item's action gives.
    printer_sink.clear();
    start("21" + c.key + "den\r\r");
    ASSERT_TRUE(at_end_screen());
    const std::string printed_by_menu = printed();
    const std::string total_by_menu = text_at(23, 35, 10);
    printer_sink.clear();
    app.state.reset_mode_flags();
    terminal.type("den\r\r");
    try {
      start_in_string_search(app, c.action);
    } catch (const ScriptEnded&) {
    }
    ASSERT_TRUE(at_end_screen());
    EXPECT_EQ(printed(), printed_by_menu);
    EXPECT_EQ(text_at(23, 35, 10), total_by_menu);
    EXPECT_EQ(printed_by_menu.empty(), c.action == FoundRecordAction::total);
  }
}

TEST_F(SearchMenusTest, EscInTheAllFieldsMenuGoesToTheMainMenu) {
  start("21\x1B");
  EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
  // Esc skips the pop-up and goes straight back to the main menu, so the pop-up's area must be
  // blank.
  EXPECT_EQ(text_at(7, 56, 19), std::string(19, ' '));
}

TEST_F(SearchMenusTest, LeftToRightAndFieldMenus) {
  start("22");
  EXPECT_EQ(text_at(10, 18, 46), "1) Search Left to Right-Scan/Edit             ");
  EXPECT_EQ(text_at(13, 18, 46), "4) Search Left to Right-Print Special Labels  ");
  EXPECT_EQ(text_at(14, 35, 10), "[ESC] Menu");
  start("223");
  // The field menu's box covers the left end of the status line.
  EXPECT_EQ(text_at(12, 24, 36), "rch Left to Right-Print #10 Inserts ");
  EXPECT_EQ(text_at(12, 4, 18), "1) Search Field #1");
  EXPECT_EQ(text_at(14, 4, 18), "3) Search Field #3");
  EXPECT_EQ(text_at(18, 4, 13), "A) All Fields");
  EXPECT_EQ(text_at(19, 10, 5), "[ESC]");
  EXPECT_EQ(cell(11, 2).ch, 219);
  EXPECT_EQ(cell(21, 1).ch, 223);
  start("2234");
  EXPECT_EQ(text_at(15, 4, 18), "   Search Field #4");
  EXPECT_EQ(text_at(23, 1, 19), "Enter search name: ");
  start("223a");
  EXPECT_EQ(text_at(18, 4, 13), "   All Fields");
  EXPECT_EQ(app.state.left_string_field, 0);
  // Other keys: the error signal.
  start("22x");
  EXPECT_EQ(terminal.tones().size(), 2u);
}

TEST_F(SearchMenusTest, EscInTheFieldMenuChoosesTheActionAfresh) {
  start("222\x1B");
  for (int r = 11; r <= 21; ++r) EXPECT_EQ(text_at(r, 1, 13), std::string(13, ' ')) << r;
  EXPECT_EQ(cell(5, 15).ch, 219);  // the frame again
  EXPECT_EQ(text_at(11, 18, 46), "2) Search Left to Right-Print 3.5 Inch Labels ");
  // Labels, Esc, then inserts: inserts it is, through to the end of the run.
  start("223Aden\r");
  const std::string inserts = printed();
  ASSERT_FALSE(inserts.empty());
  printer_sink.clear();
  start(
      "222\x1B"
      "3Aden\r");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(printed(), inserts);
}

TEST_F(SearchMenusTest, HelpInTheActionMenusComesBack) {
  // F1 opens the help and the x leaves it. The menu must then be complete again, with nothing of
  // the help left on the lower rows.
  start("21" + key(scan::kF1) + "x");
  EXPECT_EQ(text_at(9, 18, 44), "1) Search All Fields...Scan-Edit B) Backward");
  EXPECT_EQ(cell(15, 16).ch, 220);
  for (int r = 17; r <= 24; ++r) EXPECT_EQ(row(r).substr(0, 13), std::string(13, ' ')) << r;
  start("22" + key(scan::kF1) + "x");
  EXPECT_EQ(text_at(10, 18, 46), "1) Search Left to Right-Scan/Edit             ");
}

}  // namespace
}  // namespace recordia::testing
