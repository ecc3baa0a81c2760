// The help boxes of the main menu, the search pop-up and the search action menus, and the
// disclaimer page.
#include <gtest/gtest.h>

#include <string>

#include "app/main_menu_help.h"
#include "search/search_help.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

const std::string kF1 = std::string(1, '\0') + '\x3B';
const std::string kPgDn = std::string(1, '\0') + '\x51';

class HelpTest : public ProgramTest {
 protected:
  void SetUp() override {
    terminal.type("5");  // scheme 1: frame 7, highlight 15, normal 7 on 0
    run("LIST");
  }
  // The text at (r, c) of the screen shown at the last wait, as long as the expected one.
  std::string shown_at(int r, int c, const std::string& expected) const {
    std::string out;
    for (std::size_t i = 0; i < expected.size(); ++i)
      out += static_cast<char>(terminal.shown().cell(r, c + static_cast<int>(i)).ch);
    return out;
  }
  int shown_foreground(int r, int c) const { return terminal.shown().cell(r, c).attr.foreground; }
};

TEST_F(HelpTest, MainMenuHelpBoxAndItsKeyWords) {
  terminal.type(kF1);
  resume();
  std::string top = "\xDA" + std::string(77, '\xC4') + "\xBF ";
  top.replace(37, 6, " HELP ");
  EXPECT_EQ(row(17), top);
  EXPECT_EQ(text_at(17, 38, 6), " HELP ");
  EXPECT_EQ(cell(17, 38).attr.foreground, 15);
  EXPECT_EQ(cell(17, 1).attr.foreground, app.state.frame_colours.foreground);
  for (int r = 18; r <= 24; ++r) {
    EXPECT_EQ(cell(r, 1).ch, 0xB3);
    EXPECT_EQ(cell(r, 79).ch, 0xB3);
  }
  EXPECT_EQ(row(25), "\xC0" + std::string(77, '\xC4') + "\xD9 ");
  const std::string line1 =
      "ADD RECORD--Add new record to file.FORM FEED PRINTER--Display form feed menu";
  EXPECT_EQ(text_at(18, 3, 76), line1);
  EXPECT_EQ(text_at(24, 3, 52), "QUIT-RETURN TO DOS--Exits program, return you to DOS");
  EXPECT_EQ(text_at(23, 62, 17), "[PgDn] Disclaimer");
  EXPECT_EQ(text_at(24, 62, 17), "[SHIFT][F1]  Help");
  // Key words in the highlight colours, the rest in the normal colours.
  struct Spot {
    int row, column, foreground;
  };
  const Spot spots[] = {{18, 3, 15},  {18, 12, 15}, {18, 13, 7},  {18, 38, 15}, {18, 54, 15},
                        {18, 55, 7},  {19, 43, 15}, {19, 58, 15}, {19, 59, 7},  {23, 62, 15},
                        {24, 78, 15}, {24, 20, 15}, {24, 21, 7},  {20, 14, 15}, {20, 15, 7}};
  for (const Spot& s : spots)
    EXPECT_EQ(cell(s.row, s.column).attr.foreground, s.foreground) << s.row << "," << s.column;
  // The main menu above the box is still there.
  EXPECT_EQ(text_at(6, 29, 13), "1) Add Record");
}

TEST_F(HelpTest, AnyOtherKeyClosesTheHelpWithoutChoosingAnything) {
  const auto tones = terminal.tones().size();
  terminal.type(kF1 + "q");  // q is Quit in the main menu: here it only closes the help
  EXPECT_FALSE(resume());
  EXPECT_EQ(terminal.tones().size(), tones);
  for (int r = 17; r <= 22; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(cell(23, 2).ch, 0xDC);
  EXPECT_EQ(text_at(2, 4, 10), "File: LIST");
}

TEST_F(HelpTest, PgDnShowsTheDisclaimerPage) {
  terminal.type(kF1 + kPgDn);
  resume();
  EXPECT_TRUE(screen_has("DISCLAIMER"));
  EXPECT_EQ(text_at(25, 1, 13), "Press any key");
  EXPECT_EQ(cell(25, 1).attr, (Attribute{15, 0, false}));
  int heading_row = 0;
  for (int r = 1; r <= 25; ++r)
    if (row(r).find("DISCLAIMER") != std::string::npos) heading_row = r;
  const int heading_column = static_cast<int>(row(heading_row).find("DISCLAIMER")) + 1;
  EXPECT_EQ(cell(heading_row, heading_column).attr, (Attribute{15, 0, false}));
  // Eight lines of text in 7 on 0 that say what the licence does and does not promise.
  int text_lines = 0;
  std::string text;
  for (int r = heading_row + 1; r < 25; ++r) {
    if (row(r) == std::string(80, ' ')) continue;
    ++text_lines;
    text += row(r);
    const std::size_t first = row(r).find_first_not_of(' ');
    EXPECT_EQ(cell(r, static_cast<int>(first) + 1).attr, (Attribute{7, 0, false})) << r;
  }
  EXPECT_EQ(text_lines, 8);
  for (const char* words : {"AS IS", "WITH ALL FAULTS", "merchantability", "particular",
                            "consequential", "indirect", "special", "lost profits", "price paid"})
    EXPECT_NE(text.find(words), std::string::npos) << words;

  // Above it, the licence heading in 15 on 0 over its own paragraph in 7 on 0.
  int licence_row = 0;
  for (int r = 1; r < heading_row; ++r)
    if (row(r).find("LICENCE") != std::string::npos) licence_row = r;
  ASSERT_GT(licence_row, 0) << "the page states the licence";
  const int licence_column = static_cast<int>(row(licence_row).find("LICENCE")) + 1;
  EXPECT_EQ(cell(licence_row, licence_column).attr, (Attribute{15, 0, false}));
  int licence_lines = 0;
  for (int r = licence_row + 1; r < heading_row; ++r) {
    if (row(r) == std::string(80, ' ')) continue;
    ++licence_lines;
    const std::size_t first = row(r).find_first_not_of(' ');
    EXPECT_EQ(cell(r, static_cast<int>(first) + 1).attr, (Attribute{7, 0, false})) << r;
  }
  EXPECT_GT(licence_lines, 0);

  // A key: the full main-menu entry.
  terminal.type("x");
  resume();
  EXPECT_EQ(text_at(2, 4, 10), "File: LIST");
  EXPECT_FALSE(screen_has("DISCLAIMER"));
}

TEST_F(HelpTest, ShiftF1InTheHelpShowsTheLabelSetupSummary) {
  terminal.type(kF1 + std::string(1, '\0') + '\x54');
  EXPECT_FALSE(resume());
  EXPECT_EQ(text_at(1, 20, 13), " LABEL SETUP ");
  terminal.type(" ");  // the summary's key: the main menu, the space not taken as a choice
  EXPECT_FALSE(resume());
  EXPECT_EQ(text_at(2, 4, 10), "File: LIST");
  EXPECT_FALSE(screen_has(" LABEL SETUP "));
}

TEST_F(HelpTest, SearchHelpReopensTheSearchPopUp) {
  terminal.type("x");
  EXPECT_EQ(search_help(app), Next::search_menu);
  EXPECT_EQ(
      shown_at(18, 3,
               "IN-STRING SEARCH--Finds every occurrence of the search name within any field"),
      "IN-STRING SEARCH--Finds every occurrence of the search name within any field");
  EXPECT_EQ(shown_at(24, 3, "NOTE: SORT NAME IS THE NAME TO THE LEFT OF THE FIELD."),
            "NOTE: SORT NAME IS THE NAME TO THE LEFT OF THE FIELD.");
  EXPECT_EQ(shown_foreground(23, 3), 15);
  EXPECT_EQ(shown_foreground(23, 20), 15);  // "SORT-PRINT LISTING" ends at column 20
  EXPECT_EQ(shown_foreground(23, 21), 7);
  EXPECT_EQ(shown_foreground(24, 3), 7);
  for (int r = 17; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
}

TEST_F(HelpTest, SearchActionHelpReturnsToItsMenu) {
  terminal.type("x");
  search_action_help(app);  // returns: the caller draws its menu again
  EXPECT_EQ(shown_at(18, 3, "SEARCH-SCAN-EDIT---"), "SEARCH-SCAN-EDIT---");
  EXPECT_EQ(shown_at(19, 3, "PL(Std.Label), PI(Env. Insert)"), "PL(Std.Label), PI(Env. Insert)");
  EXPECT_EQ(shown_foreground(18, 18), 15);
  EXPECT_EQ(shown_foreground(18, 19), 7);
  EXPECT_EQ(shown_foreground(19, 3), 7);
  EXPECT_EQ(shown_foreground(20, 36), 15);
  EXPECT_EQ(shown_foreground(24, 22), 15);
  EXPECT_EQ(shown_foreground(24, 23), 7);
  for (int r = 17; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  EXPECT_TRUE(terminal.script_done());
}

}  // namespace
}  // namespace recordia::testing
