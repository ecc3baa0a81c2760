// The special label setup screens A to E with their save points and Esc paths, and the
// label setup summary.
#include <gtest/gtest.h>

#include "platform/jumps.h"
#include "print/label_layout_setup.h"
#include "print/label_setup_summary.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

// Most tests here drive the real setup code with scripted keys and then look at three places: the
// screen, app.state and the saved file CLIENTS.DAT. State and file carry over between calls within
// one test, so a later call starts from what an earlier one left.
class LabelSetupTest : public ProgramTest {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts from its own run on CLIENTS
  // and not from another test's answers.
  void SetUp() override { run("CLIENTS"); }

  // Runs the setup screens from screen A with keys scripted; true when they ended at the main
  // menu, false when the script ran out while they waited.
  bool setup(const std::string& keys) {
    // Keys are queued before the call because the setup reads them while it runs. Each call starts
    // again at screen A, so a script must repeat the answers that lead to the screen under test.
    terminal.type(keys);
    try {
      if (special_label_setup(app) == Next::main_menu) return true;
    } catch (const ScriptEnded&) {
      // Running out of keys is the usual way to stop on a screen: the exception leaves it drawn,
      // and the test can then read its cells, colours and cursor.
      return false;
    }
    // Any return value other than main_menu fails the test here, so a false result without a
    // failure means that the setup was still waiting for a key.
    ADD_FAILURE() << "the setup returned without ending at the main menu";
    return false;
  }

  // Line n of the setup file CLIENTS.DAT, without its line end.
  std::string setup_line(int n) const {
    std::string bytes = read("CLIENTS.DAT");
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) at = bytes.find("\r\n", at) + 2;
    return bytes.substr(at, bytes.find("\r\n", at) - at);
  }

  // Runs the summary; it ends at the main menu after one key.
  void summary() {
    // The summary waits for a key before it returns, so the space has to be queued first. Its page
    // is still on the screen afterwards, which lets the tests read it.
    terminal.type(" ");
    EXPECT_EQ(label_setup_summary(app), Next::main_menu);
  }

  std::string trimmed_row(int r) const {
    std::string text = row(r);
    // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(LabelSetupTest, ScreenAAsksForColourAndEscLeavesTheFileAlone) {
  app.state.colour_printing_flag = "N";
  const std::string before = read("CLIENTS.DAT");
  EXPECT_FALSE(setup(""));
  EXPECT_EQ(trimmed_row(1), "SELECT COLOR OR NO COLOR");
  EXPECT_EQ(row(2), std::string(79, '*') + " ");
  EXPECT_EQ(row(3),
            "Do you want to print labels in color using an EPSON JX-80 or compatible 4-color ");
  EXPECT_EQ(trimmed_row(4), "ribbon printer ? (Y/N).  Currently set to: N");
  EXPECT_EQ(trimmed_row(5), std::string(23, '*'));
  EXPECT_EQ(trimmed_row(6), "[ESC] to return to menu");
  const Attribute normal{7, 0, false}, highlight{15, 0, false};
  EXPECT_EQ(cell(1, 1).attr, highlight);
  EXPECT_EQ(cell(4, 19).attr, highlight);
  EXPECT_EQ(cell(4, 21).attr, highlight);
  EXPECT_EQ(cell(4, 22).attr, normal);
  EXPECT_EQ(cell(4, 44).attr, highlight);
  EXPECT_EQ(cell(6, 1).attr, normal);
  EXPECT_EQ(cell(6, 2).attr, highlight);

  EXPECT_TRUE(setup("q\x1b"));
  EXPECT_EQ(terminal.beeps(), 1);
  EXPECT_EQ(read("CLIENTS.DAT"), before);
}

TEST_F(LabelSetupTest, NoColourIsSavedAndGoesStraightToTheLinesScreen) {
  EXPECT_FALSE(setup("n"));
  EXPECT_EQ(app.state.colour_printing_flag, "N");
  EXPECT_EQ(setup_line(7).substr(0, 3), "\"N\"");
  EXPECT_EQ(trimmed_row(1), "SELECT NUMBER OF LINES TO BE PRINTED PER LABEL");
}

TEST_F(LabelSetupTest, ScreenBTakesAColourKeyAndRefusesSevenToNine) {
  EXPECT_FALSE(setup("y"));
  // Screen B is drawn from row 10 down, below screen A, which stays in view. The spaces after the
  // colon include the place for the current colour, not yet chosen here.
  EXPECT_EQ(row(10).substr(0, 59), "SELECT COLOR FOR RETURN ADDRESS ONLY.  Currently set to:   ");
  EXPECT_EQ(trimmed_row(11), std::string(60, '*'));
  EXPECT_EQ(trimmed_row(12), "0)  Black");
  EXPECT_EQ(trimmed_row(18), "6)  Green");
  EXPECT_EQ(trimmed_row(19), std::string(31, '*'));
  EXPECT_EQ(trimmed_row(20), "Press [0-6] or [ESC] to go back");
  EXPECT_EQ(cell(15, 1).attr.foreground, 15);
  EXPECT_EQ(cell(15, 2).attr.foreground, 7);
  EXPECT_EQ(cell(20, 8).attr.foreground, 15);
  EXPECT_EQ(cell(20, 17).attr.foreground, 15);
  EXPECT_EQ(setup_line(7).substr(0, 3), "\"Y\"");

  // 7, 8 and 9 and extended keys are refused; a letter is kept and prints as colour 0.
  EXPECT_FALSE(setup(std::string("y789\0H", 6) + "A"));
  // The explicit length 6 keeps the zero byte in the string. The extended key is two bytes but is
  // refused as one, so 7, 8, 9 and that key make four beeps.
  EXPECT_EQ(terminal.beeps(), 4);
  EXPECT_EQ(app.state.return_address_colour, "A");
  EXPECT_EQ(app.state.return_address_colour_code, 0);
  EXPECT_EQ(setup_line(3), "\"A\"");
  EXPECT_EQ(trimmed_row(1), "SELECT NUMBER OF LINES TO BE PRINTED PER LABEL");
}

TEST_F(LabelSetupTest, ScreenBDigitEnterAndEsc) {
  EXPECT_FALSE(setup("y4"));
  // The choice is kept twice, as the typed text and as a number. For a digit the two agree, while
  // a letter such as A keeps its text and has the number 0.
  EXPECT_EQ(app.state.return_address_colour, "4");
  EXPECT_EQ(app.state.return_address_colour_code, 4);
  EXPECT_EQ(setup_line(3), "\"4\"");

  // Esc on B draws A again (nothing below it); Enter keeps the colour without saving.
  EXPECT_FALSE(setup("y\x1b"));
  EXPECT_EQ(trimmed_row(1), "SELECT COLOR OR NO COLOR");
  EXPECT_EQ(trimmed_row(10), "");
  // The runs above have already saved Y, so answering y again writes the same bytes. A difference
  // after the next run would have to come from Enter on screen B.
  const std::string before = read("CLIENTS.DAT");
  EXPECT_FALSE(setup("y\r"));
  EXPECT_EQ(read("CLIENTS.DAT"), before);
  EXPECT_EQ(app.state.return_address_colour, "4");
  EXPECT_EQ(trimmed_row(1), "SELECT NUMBER OF LINES TO BE PRINTED PER LABEL");
}

TEST_F(LabelSetupTest, ScreenCSetsPrintSkipAndTheLabelLength) {
  app.state.lines_to_print = "6";
  app.state.lines_to_skip = "0";
  EXPECT_FALSE(setup("n"));
  EXPECT_EQ(trimmed_row(3), "Number of lines to be printed are currently  6");
  EXPECT_EQ(trimmed_row(5), "Enter new number of lines to be printed on special label (1-6):");
  EXPECT_EQ(trimmed_row(7), "Press [1-6] then [ENTER] or press [ENTER] only to leave as is.");
  EXPECT_EQ(cell(3, 46).attr.foreground, 15);
  EXPECT_EQ(cell(5, 59).attr.foreground, 15);
  EXPECT_EQ(cell(7, 19).attr.foreground, 15);
  EXPECT_EQ(cell(7, 36).attr.foreground, 15);
  EXPECT_EQ(console.cursor_row(), 5);
  EXPECT_EQ(console.cursor_column(), 65);

  EXPECT_FALSE(setup("n3\r"));
  EXPECT_EQ(trimmed_row(12), "Number of lines to skip are currently  0");
  EXPECT_EQ(trimmed_row(14), "Enter new number of lines to skip between labels:");
  EXPECT_EQ(trimmed_row(16), "Enter number of lines to skip or [ENTER] only to leave as is.");
  EXPECT_EQ(trimmed_row(18), "TOTAL OF PRINT & SKIP FOR 3.5 x 15/16 BLANK LABELS MUST BE = 6");
  EXPECT_EQ(trimmed_row(22),
            "TOTAL OF PRINT & SKIP FOR 4 x 2-15/16 BORDERED/LINED  RA   LABELS MUST BE = 12");
  EXPECT_EQ(console.cursor_column(), 51);

  EXPECT_FALSE(setup("n3\r3\r"));
  EXPECT_EQ(app.state.lines_to_print, "3");
  EXPECT_EQ(app.state.lines_to_skip, "3");
  EXPECT_EQ(app.state.special_label_length, 5);
  EXPECT_EQ(setup_line(4).substr(0, 8), "\"3\",\"3\",");
  EXPECT_EQ(setup_line(4).substr(setup_line(4).rfind(',')), ",5");
  EXPECT_EQ(trimmed_row(1), "Enter line number to setup (1-6), or [ENTER] only to setup all 6.");
}

TEST_F(LabelSetupTest, EnterKeepsTheValuesAndAFractionIsRoundedDown) {
  app.state.lines_to_print = "2.5";
  app.state.lines_to_skip = "3";
  // The two bare Enters keep 2.5 and 3. The sum less one is 4.5, which is stored as 4, while the
  // text 2.5 itself stays as it was.
  EXPECT_FALSE(setup("n\r\r"));
  EXPECT_EQ(app.state.lines_to_print, "2.5");
  EXPECT_EQ(app.state.special_label_length, 4);
}

TEST_F(LabelSetupTest, EscAtTheSkipPromptKeepsTheNewPrintCountInMemoryOnly) {
  app.state.special_label_length = 8;
  // Answering screen A writes the file, so this run gets that write done before the bytes are
  // taken for comparison.
  EXPECT_FALSE(setup("n"));
  const std::string saved = read("CLIENTS.DAT");
  EXPECT_TRUE(setup("n2\r\x1b"));
  EXPECT_EQ(app.state.lines_to_print, "2");
  // The length still has the value set above, because Esc came before the skip count that it is
  // worked out from.
  EXPECT_EQ(app.state.special_label_length, 8);
  EXPECT_EQ(read("CLIENTS.DAT"), saved);
}

TEST_F(LabelSetupTest, ScreenEForOneLineAndBackToScreenD) {
  app.state.line_colour[0] = 2;
  app.state.line_type[0] = "S";
  app.state.line_tab[0] = "5";
  EXPECT_FALSE(setup("n\r\r9\r"));
  EXPECT_EQ(trimmed_row(1),
            "SET COLORS FOR LABEL, CHARACTER WIDTH, AND TAB PRINT POSITION FOR EACH LINE");
  EXPECT_EQ(trimmed_row(2), std::string(75, '*'));
  EXPECT_EQ(trimmed_row(3),
            "Enter color for line # 1.   0=BLK  1-RED  2=BLU  3=VIO  4=YEL  5=ORG  6=GRN");
  EXPECT_EQ(trimmed_row(4), "Currently set to 2");
  EXPECT_EQ(trimmed_row(5), "\x10");
  EXPECT_EQ(console.cursor_column(), 2);

  EXPECT_FALSE(setup("n\r\r9\rRED\r"));
  EXPECT_EQ(trimmed_row(7),
            "SET CHARACTER WIDTH FOR LINE # 1      STANDARD       EXPANDED      CONDENSED");
  EXPECT_EQ(trimmed_row(8), std::string(76, '*'));
  EXPECT_EQ(trimmed_row(9),
            "Enter [S] Standard 10 pitch [E] Expanded [C] Condensed 17 pitch [M] Emphasized");
  EXPECT_EQ(trimmed_row(10),
            "Currently set for S        EXPANDED PRINT LINE WILL BE FOLLOWED BY BLANK LINE");

  EXPECT_FALSE(setup("n\r\r9\rRED\rm\r"));
  EXPECT_EQ(trimmed_row(13), "SET TAB POSITION FOR LINE # 1");
  EXPECT_EQ(trimmed_row(14), std::string(29, '*'));
  EXPECT_EQ(trimmed_row(15), "Currently set to  5");

  EXPECT_FALSE(setup("n\r\r9\rRED\rm\r20x\r"));
  EXPECT_EQ(app.state.line_colour[0], 0);  // a word has the numeric value 0
  EXPECT_EQ(app.state.line_type[0], "M");
  EXPECT_EQ(app.state.line_tab[0], "20X");
  EXPECT_EQ(setup_line(7).substr(0, 8), "\"N\",\"M\",");
  EXPECT_EQ(setup_line(8).substr(0, 6), "\"20X\",");
  EXPECT_EQ(trimmed_row(1), "Enter line number to setup (1-6), or [ENTER] only to setup all 6.");

  // Line 4 alone: the digit in the texts is 4.
  EXPECT_FALSE(setup("n\r\r4\r\r\r"));
  EXPECT_EQ(trimmed_row(3).substr(0, 26), "Enter color for line # 4. ");
  EXPECT_EQ(trimmed_row(7).substr(0, 32), "SET CHARACTER WIDTH FOR LINE # 4");
  EXPECT_EQ(trimmed_row(13), "SET TAB POSITION FOR LINE # 4");
}

TEST_F(LabelSetupTest, LineNumbersOutsideTwoToSixSetUpLineOne) {
  for (const char* choice : {"1", "7", "-3", "2.5", "99"}) {
    EXPECT_FALSE(setup(std::string("n\r\r") + choice + "\r")) << choice;
    EXPECT_EQ(trimmed_row(3).substr(0, 25), "Enter color for line # 1.") << choice;
  }
}

TEST_F(LabelSetupTest, TheFullPassSetsAllSixLinesSavesAndEndsAtTheMenu) {
  // The last Enter answers the line number prompt with nothing, which starts the pass over all six
  // lines. Each line then takes three inputs: colour, width and tab.
  std::string keys = "n\r\r\r";
  for (int k = 1; k <= 6; ++k) {
    keys += std::to_string(k) + "\r";
    // Odd lines get E, and even lines a bare Enter, which must leave their type as it was.
    keys += (k % 2 ? "e\r" : "\r");
    keys += std::to_string(k * 10) + "\r";
  }
  EXPECT_TRUE(setup(keys));
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(app.state.line_colour[i], static_cast<double>(i + 1));
    EXPECT_EQ(app.state.line_tab[i], std::to_string((i + 1) * 10));
  }
  EXPECT_EQ(app.state.line_type[0], "E");
  EXPECT_EQ(app.state.line_type[1], "");
  // Line 2: line colour 5; line 6: line colours 6, 1, 2, 3, 4; line 8: the six tabs.
  EXPECT_EQ(setup_line(2), "5");
  EXPECT_EQ(setup_line(6).substr(setup_line(6).size() - 10), ",6,1,2,3,4");
  // Each two-digit tab takes five characters with its quotes and comma, so the six take 30.
  EXPECT_EQ(setup_line(8).substr(0, 30), "\"10\",\"20\",\"30\",\"40\",\"50\",\"60\",");
}

TEST_F(LabelSetupTest, EscInALineInputEndsAtTheMenuAndKeepsEarlierSavePoints) {
  EXPECT_TRUE(setup("n\r\r2\r3\r\x1b"));
  EXPECT_EQ(app.state.line_colour[1], 3);                                    // in memory
  EXPECT_EQ(setup_line(6).substr(setup_line(6).size() - 10), ",0,0,0,0,0");  // not saved
}

TEST_F(LabelSetupTest, SummaryShowsTheSetupInItsFrame) {
  State& s = app.state;
  s.lines_to_print = "5";
  s.lines_to_skip = "1";
  s.colour_printing_flag = "Y";
  s.line_colour = {0, 1, 2, 3, 4, 5};
  s.line_type = {"S", "E", "C", "M", "S", "E"};
  s.line_tab = {"1", "5", "", "20", "ABC", "7"};
  summary();
  EXPECT_EQ(row(1), "\xDA" + std::string(18, '\xC4') + " LABEL SETUP " + std::string(19, '\xC4') +
                        "\xC2" + std::string(10, '\xC4') + " HELP " + std::string(11, '\xC4') +
                        "\xBF");
  EXPECT_EQ(row(24), "\xC0" + std::string(50, '\xC4') + "\xC1" + std::string(27, '\xC4') + "\xD9");
  for (int r = 2; r <= 23; ++r) {
    EXPECT_EQ(cell(r, 1).ch, 179) << r;
    EXPECT_EQ(cell(r, 52).ch, 179) << r;
    EXPECT_EQ(cell(r, 80).ch, 179) << r;
  }
  EXPECT_EQ(text_at(2, 3, 19), "Color Printing = ON");
  EXPECT_EQ(text_at(3, 3, 38), "Number of lines to print is set at  5 ");
  EXPECT_EQ(text_at(4, 3, 38), "Number of lines to skip  is set at  1 ");
  EXPECT_EQ(text_at(5, 3, 40), "Printed color for line 1 is set to Black");
  EXPECT_EQ(text_at(10, 3, 41), "Printed color for line 6 is set to Orange");
  EXPECT_EQ(text_at(11, 3, 44), "Character type for line 1 is set to Standard");
  EXPECT_EQ(text_at(14, 3, 46), "Character type for line 4 is set to Emphasized");
  EXPECT_EQ(text_at(17, 3, 36), "Tab for printing line 1  is set to 1");
  EXPECT_EQ(text_at(21, 3, 38), "Tab for printing line 5  is set to ABC");
  EXPECT_EQ(text_at(2, 54, 24), "In order to  convert  an");
  EXPECT_EQ(text_at(7, 54, 22), "*CONVERT TO UPPERCASE*");
  EXPECT_EQ(text_at(20, 54, 24), "fields 2-4 down 1 field.");
  EXPECT_EQ(text_at(25, 29, 23), "Press any key for menu.");
  EXPECT_EQ(cell(25, 29).attr.foreground, 15);
  EXPECT_EQ(cell(1, 20).attr.foreground, 15);
  EXPECT_EQ(cell(1, 1).attr, (Attribute{15, 0, false}));
}

TEST_F(LabelSetupTest, SummaryKeepsTheLastNameForAValueOutsideTheTable) {
  State& s = app.state;
  s.line_colour[2] = 9;
  s.line_type[2] = "X";
  summary();
  EXPECT_EQ(text_at(7, 3, 40), "Printed color for line 3 is set to " + std::string(5, ' '));
  EXPECT_EQ(text_at(13, 3, 44), "Character type for line 3 is set to " + std::string(8, ' '));
  EXPECT_EQ(text_at(2, 2, 50), std::string(50, ' '));  // no colour flag: row 2 stays blank

  s.line_colour[2] = 2;
  s.line_type[2] = "C";
  summary();
  s.line_colour[2] = 9;
  // The type has to match as a whole: STANDARD begins with S but is not taken for it, so Condensed
  // stays.
  s.line_type[2] = "STANDARD";
  s.colour_printing_flag = "N";
  summary();
  EXPECT_EQ(text_at(7, 3, 39), "Printed color for line 3 is set to Blue");
  EXPECT_EQ(text_at(13, 3, 45), "Character type for line 3 is set to Condensed");
  EXPECT_EQ(text_at(2, 3, 20), "Color Printing = OFF");
}

// Which colour pair each part of the screens is drawn in, with three pairs told apart.
TEST_F(LabelSetupTest, TheScreensUseTheNormalHighlightAndFrameColours) {
  State& s = app.state;
  s.normal_colours = {7, 1};
  s.highlight_colours = {14, 1};
  s.frame_colours = {4, 1};
  s.colour_printing_flag = "Y";
  s.return_address_colour = "2";
  const Attribute normal{7, 1, false}, highlight{14, 1, false}, frame{4, 1, false};
  struct Cell {
    int row, column;
    Attribute attr;
  };
  struct Screen {
    const char* keys;
    bool summary;
    std::vector<Cell> cells;
  };
  const Screen screens[] = {
      {"y",
       false,  // screens A and B
       {{1, 1, highlight},
        {2, 1, frame},
        {3, 1, normal},
        {4, 1, normal},
        {4, 19, highlight},
        {4, 44, highlight},
        {5, 23, frame},
        {6, 1, normal},
        {6, 2, highlight},
        {10, 1, highlight},
        {10, 38, normal},
        {10, 58, highlight},
        {11, 60, frame},
        {12, 1, highlight},
        {12, 2, normal},
        {19, 31, frame},
        {20, 1, normal},
        {20, 8, highlight},
        {20, 17, highlight}}},
      {"n3\r",
       false,  // screen C
       {{1, 1, highlight},
        {2, 63, frame},
        {3, 1, normal},
        {3, 46, highlight},
        {5, 59, highlight},
        {6, 1, frame},
        {7, 1, normal},
        {7, 8, highlight},
        {7, 19, highlight},
        {10, 1, highlight},
        {11, 1, frame},
        {12, 1, normal},
        {12, 40, highlight},
        {14, 1, normal},
        {15, 63, frame},
        {16, 1, normal},
        {18, 1, highlight},
        {22, 78, highlight}}},
      {"n\r\r2\r\r\r",
       false,  // screen E, at its last input
       {{1, 1, highlight},
        {2, 75, frame},
        {3, 1, normal},
        {4, 1, normal},
        {5, 1, normal},
        {7, 1, highlight},
        {8, 76, frame},
        {9, 1, normal},
        {10, 1, normal},
        {13, 1, highlight},
        {14, 29, frame},
        {15, 1, normal}}},
      {"",
       true,  // the summary
       {{1, 1, frame},
        {1, 20, highlight},
        {1, 63, highlight},
        {2, 52, frame},
        {24, 80, frame},
        {2, 3, normal},
        {3, 3, normal},
        {22, 3, normal},
        {2, 54, normal},
        {25, 29, highlight}}},
  };
  for (const Screen& screen : screens) {
    if (screen.summary)
      summary();
    else
      EXPECT_FALSE(setup(screen.keys)) << screen.keys;
    for (const Cell& c : screen.cells)
      EXPECT_EQ(cell(c.row, c.column).attr, c.attr)
          << screen.keys << " (" << c.row << ", " << c.column << ")";
  }
}

TEST_F(LabelSetupTest, ShiftF1OnTheMainMenuShowsTheSummaryUntilAKey) {
  // 84 is hex 54, the second byte of the extended key Shift+F1; the help box answers to the same
  // key.
  terminal.key(key(84));
  EXPECT_FALSE(resume());
  EXPECT_EQ(text_at(1, 20, 13), " LABEL SETUP ");
  // The space only closes the summary; the main menu is then drawn again.
  terminal.type(" ");
  EXPECT_FALSE(resume());
  EXPECT_EQ(text_at(6, 32, 10), "Add Record");
}

}  // namespace
}  // namespace recordia::testing
