// The company-line screens: the company name, address and city lines edited in place and
// saved with the settings.
#include <gtest/gtest.h>

#include "data/setup_file.h"
#include "program/record_fixture.h"
#include "record/company_lines.h"

namespace recordia::testing {
namespace {

class RecordCompanyLinesTest : public RecordScreenTest {
 protected:
  void SetUp() override { start({}); }
  // Runs the two screens with the keys scripted so far; true when they ended at the menu.
  bool edit_company_lines() {
    try {
      // Running out of keys arrives as an exception, which is caught here so that a test can go on
      // to inspect the screen.
      return company_line_screens(app) == Next::main_menu;
    } catch (const ScriptEnded&) {
    }
    return false;
  }
};

TEST_F(RecordCompanyLinesTest, TheLinesBecomeThirtyFourCharactersAndAreSaved) {
  app.state.company_line_1 = "OLD NAME";
  app.state.company_line_2 = "1 OLD ROAD";
  app.state.company_line_3 = "";
  terminal.type("NEW" + enter());
  terminal.type(key(scan::kEnd) + ", SUITE 2" + enter());
  terminal.type(enter());
  EXPECT_TRUE(edit_company_lines());
  EXPECT_EQ(app.state.company_line_1, "NEW NAME" + std::string(26, ' '));
  EXPECT_EQ(app.state.company_line_2, "1 OLD ROAD, SUITE 2" + std::string(15, ' '));
  EXPECT_EQ(app.state.company_line_3, "\xFF" + std::string(33, ' '));
  EXPECT_EQ(read("CLIENTS.DAT"), setup_file_bytes(app.state));
  EXPECT_NE(read("CLIENTS.DAT").find("\"NEW NAME" + std::string(26, ' ') + "\""),
            std::string::npos);
  EXPECT_EQ(app.state.input_column_limit, 79);
}

TEST_F(RecordCompanyLinesTest, TheFirstScreenShowsTheCurrentNameAndTheMarker) {
  app.state.company_line_1 = "ACME";
  EXPECT_FALSE(edit_company_lines());
  EXPECT_EQ(row(6), std::string(80, '*'));
  EXPECT_EQ(text_at(8, 10, 5),
            "\x10"
            "ACME");
  EXPECT_EQ(text_at(13, 1, 34), "\xDA" + std::string(14, '\xC4') + "\xC2\xC2" +
                                    std::string(14, '\xC4') + "\xC2\xC4\xBF");
  EXPECT_EQ(cell(13, 16).attr, (Attribute{7, 0, false}));
  EXPECT_EQ(cell(13, 17).attr, (Attribute{15, 0, false}));
  EXPECT_EQ(cell(13, 32).attr, (Attribute{7, 0, false}));
  EXPECT_EQ(text_at(14, 1, 5), "ACME ");
  EXPECT_EQ(console.cursor_row(), 14);
  EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(RecordCompanyLinesTest, TheLineEditedOnRowFourteenSurvivesTheHelp) {
  app.state.company_line_1 = "ACME";
  // The x closes the help and must not get into the line; " CO" then goes on where the cursor
  // stood, behind ACME.
  terminal.type(key(scan::kEnd) + key(scan::kF1) + "x" + " CO" + enter());
  EXPECT_FALSE(edit_company_lines());
  EXPECT_EQ(app.state.company_line_1, "ACME CO" + std::string(27, ' '));
  EXPECT_TRUE(screen_has("EDIT COMPANY ADDRESS AND CITY, STATE & ZIP CODE"));
}

TEST_F(RecordCompanyLinesTest, AltDKeepsTheFirstFourteenColumns) {
  app.state.company_line_1 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  terminal.type(key(scan::kAltD) + enter());
  EXPECT_FALSE(edit_company_lines());
  // A to N are the 14 characters kept; the 20 blanks fill the line to 34 again.
  EXPECT_EQ(app.state.company_line_1, "ABCDEFGHIJKLMN" + std::string(20, ' '));
}

TEST_F(RecordCompanyLinesTest, EscLeavesTheSettingsFileAlone) {
  app.state.company_line_1 = "ACME";
  const std::string before = read("CLIENTS.DAT");
  // The X is typed over the A on the screen, but Esc drops the edit before it reaches the state or
  // the file.
  terminal.type("X" + esc());
  EXPECT_TRUE(edit_company_lines());
  EXPECT_EQ(app.state.company_line_1, "ACME");
  EXPECT_EQ(read("CLIENTS.DAT"), before);
}

TEST_F(RecordCompanyLinesTest, TheSecondScreenShowsBothMarkers) {
  app.state.company_line_2 = "12 MAIN ST";
  app.state.company_line_3 = "SPRINGFIELD";
  terminal.type(enter());
  EXPECT_FALSE(edit_company_lines());
  EXPECT_EQ(row(2).substr(0, 48), std::string(47, '*') + " ");
  EXPECT_EQ(text_at(5, 10, 11),
            "\x10"
            "12 MAIN ST");
  EXPECT_EQ(text_at(8, 10, 12),
            "\x10"
            "SPRINGFIELD");
  EXPECT_EQ(text_at(19, 35, 11), "  MARKER #1");
  EXPECT_EQ(text_at(22, 35, 11), "  MARKER #2");
  EXPECT_EQ(text_at(23, 1, 11), "SPRINGFIELD");
  EXPECT_EQ(console.cursor_row(), 20);  // company line 2 is edited first
}

// A setup file may hold company lines far longer than a screen row: each is shown only up to
// the end of its row, so the screens never wrap or scroll, and the edit keeps its first 34.
TEST_F(RecordCompanyLinesTest, OverlongLinesStayOnTheirRows) {
  // A row takes 80 characters, or 70 behind the marker in column 10, so 300 would run over several
  // rows if they wrapped. The blank rows checked below each line would then hold letters.
  const std::string long_line = std::string(150, 'L') + std::string(150, 'M');
  app.state.company_line_1 = long_line;
  app.state.company_line_2 = long_line;
  app.state.company_line_3 = long_line;
  EXPECT_FALSE(edit_company_lines());  // the first screen, waiting in line 1
  EXPECT_EQ(row(8), std::string(9, ' ') + "\x10" + std::string(70, 'L'));
  EXPECT_EQ(row(9), std::string(80, ' '));
  EXPECT_EQ(row(14), std::string(80, 'L'));
  EXPECT_EQ(row(15), std::string(80, ' '));

  terminal.type(enter());
  EXPECT_FALSE(edit_company_lines());
  EXPECT_EQ(app.state.company_line_1, std::string(34, 'L'));
  // Had the screen scrolled, this heading would have moved off row 1.
  EXPECT_EQ(row(1), "EDIT COMPANY ADDRESS AND CITY, STATE & ZIP CODE" + std::string(33, ' '));
  EXPECT_EQ(row(5), std::string(9, ' ') + "\x10" + std::string(70, 'L'));
  EXPECT_EQ(row(9), std::string(80, ' '));
  EXPECT_EQ(text_at(10, 1, 27), "For 4 x 1-7/16 inch labels,");
  EXPECT_EQ(text_at(19, 35, 11), "  MARKER #1");
  EXPECT_EQ(row(20), std::string(80, 'L'));
  EXPECT_EQ(row(21), std::string(80, ' '));
  EXPECT_EQ(text_at(22, 35, 11), "  MARKER #2");
  EXPECT_EQ(row(23), std::string(80, 'L'));
  EXPECT_EQ(row(24), std::string(80, ' '));
  EXPECT_EQ(row(25), std::string(80, ' '));
}

}  // namespace
}  // namespace recordia::testing
