// The help boxes of the main menu, the search pop-up and the search action menus, drawn over
// rows 17 to 25 of the screen they explain, and the licence and disclaimer page.
#include "shell/help_screens.h"

#include <span>
#include <string>
#include <string_view>

#include "print/special_label_setup.h"
#include "shell/colours.h"
#include "shell/console/jumps.h"
#include "shell/console/key_text.h"

namespace recordia {

namespace {

// Rows 17 and 25 carry the borders, which leaves rows 18 to 24 for the seven lines of a HelpLines
// table. Moving either border means changing that count and the rows in the key word tables.
constexpr int kBoxTop = 17;
constexpr int kBoxBottom = 25;
// Column 2 stays blank beside the left border. The right border stands at column 79, so a help
// line may have at most 76 characters (columns 3 to 78).
constexpr int kTextColumn = 3;

using HelpLines = const char* const[7];

// Entry i is written at row 18 + i. The first two lines hold two topics each, run together without
// a blank so that they fit the box.
constexpr HelpLines kMainMenuLines = {
    "ADD RECORD--Add new record to file.FORM FEED PRINTER--Display form feed menu",
    "SEARCH/GET RECORD--Displays search menu.DATE FLAG SEARCH--Find flagged dates",
    "GET NEW FILE--Displays load filename prompt for loading a new file.",
    "LABEL/FIELD SETUP--Set up special labels/field names.",
    "TOGGLE SCREEN COLORS--Toggle thru 9 different color screens.",
    "PRINT CONDENSED MODE--Sets your printer to condensed mode.",
    "QUIT-RETURN TO DOS--Exits program, return you to DOS",
};
constexpr ScreenText kMainMenuKeyWords[] = {
    {18, 3, Colours::Highlight, "ADD RECORD"},
    {19, 3, Colours::Highlight, "SEARCH/GET RECORD"},
    {20, 3, Colours::Highlight, "GET NEW FILE"},
    {21, 3, Colours::Highlight, "LABEL/FIELD SETUP"},
    {22, 3, Colours::Highlight, "TOGGLE SCREEN COLORS"},
    {23, 3, Colours::Highlight, "PRINT CONDENSED MODE"},
    {24, 3, Colours::Highlight, "QUIT-RETURN TO DOS"},
    {18, 38, Colours::Highlight, "FORM FEED PRINTER"},
    {19, 43, Colours::Highlight, "DATE FLAG SEARCH"},
    {23, 62, Colours::Highlight, "[PgDn] Disclaimer"},
    {24, 62, Colours::Highlight, "[SHIFT][F1]  Help"},
};

constexpr HelpLines kSearchLines = {
    "IN-STRING SEARCH--Finds every occurrence of the search name within any field",
    "LEFT-STRING SEARCH--Finds every occurrence of the search name at the left.",
    "GET EXACT RECORD #--If you know the record number it is rapidly displayed",
    "SORT-PRINT STD.LABEL--Sorts by designated field and prints standard labels.",
    "SORT-PRINT SPEC.LAB--Sorts by designated field & prints user-defined labels",
    "SORT-PRINT LISTING--Sorts by designated field & prints listing on paper.",
    "NOTE: SORT NAME IS THE NAME TO THE LEFT OF THE FIELD.",
};
// The seventh line is a note without a key word, so row 24 has no entry here.
constexpr ScreenText kSearchKeyWords[] = {
    {18, 3, Colours::Highlight, "IN-STRING SEARCH"},
    {19, 3, Colours::Highlight, "LEFT-STRING SEARCH"},
    {20, 3, Colours::Highlight, "GET EXACT RECORD #"},
    {21, 3, Colours::Highlight, "SORT-PRINT STD.LABEL"},
    {22, 3, Colours::Highlight, "SORT-PRINT SPEC.LAB"},
    {23, 3, Colours::Highlight, "SORT-PRINT LISTING"},
};

constexpr HelpLines kSearchActionLines = {
    "SEARCH-SCAN-EDIT---Displays found records. You can then EDIT, DELETE, PRINT:",
    "PL(Std.Label), PI(Env. Insert), PS(Spec.label), PR(Report), P8(8-LPI Label).",
    "SEARCH-PRINT 3.5 INCH LABELS 6-LPI---Prints labels at 6LPI vertical spacing.",
    "SEARCH-PRINT 3.5 INCH LABELS 8-LPI---Prints labels at 8LPI vertical spacing.",
    "SEARCH-PRINT INSERTS---As records are found, envelope inserts are printed.",
    "SEARCH-PRINT SPECIAL LABELS---Prints special labels configured by the user.",
    "SEARCH-TOTAL NUMBERS---Totals numbers typed at the right of field #1.",
};
// Row 19 is left out because its line only continues the list of print keys begun on row 18.
constexpr ScreenText kSearchActionKeyWords[] = {
    {18, 3, Colours::Highlight, "SEARCH-SCAN-EDIT"},
    {20, 3, Colours::Highlight, "SEARCH-PRINT 3.5 INCH LABELS 6-LPI"},
    {21, 3, Colours::Highlight, "SEARCH-PRINT 3.5 INCH LABELS 8-LPI"},
    {22, 3, Colours::Highlight, "SEARCH-PRINT INSERTS"},
    {23, 3, Colours::Highlight, "SEARCH-PRINT SPECIAL LABELS"},
    {24, 3, Colours::Highlight, "SEARCH-TOTAL NUMBERS"},
};

// The licence and disclaimer page: two headings in 15 on 0, each over its paragraph in 7 on 0.
constexpr int kTextPageColumn = 2;
// The five licence lines fill rows 4 to 8. A longer text must stay above the disclaimer heading on
// row 11.
constexpr int kLicenceHeadingRow = 2;
constexpr int kLicenceHeadingColumn = 37;
constexpr int kLicenceFirstRow = 4;
constexpr const char* kLicenceLines[] = {
    "Buying RECORDIA-PRO buys a licence to use it. One licence allows one person to",
    "use the program on one computer at a time. You may copy the program for your",
    "own backups and keep your data files wherever you wish, but you may not rent,",
    "lend or resell the program, or give copies of it to others, without the written",
    "consent of its author. The licence ends when you destroy all your copies.",
};
// The eight disclaimer lines fill rows 13 to 20, clear of the key prompt on row 25.
constexpr int kDisclaimerHeadingRow = 11;
constexpr int kDisclaimerHeadingColumn = 36;
constexpr int kDisclaimerFirstRow = 13;
constexpr const char* kDisclaimerLines[] = {
    "This software is licensed for use and is sold AS IS, WITH ALL FAULTS. All",
    "warranties, expressed or implied, are disclaimed, including any warranty of the",
    "accuracy of its results, of merchantability and of fitness for a particular",
    "purpose. You assume the entire risk as to the quality and performance of the",
    "software and of the records and printouts you make with it. In no event shall",
    "the seller or the author be liable for consequential, indirect or special loss",
    "or damage, including lost profits, however caused. In any case the liability",
    "shall never exceed the price paid for the licence to use this software.",
};

// Blanks rows 17 to 25 in the normal colours.
void blank_help_area(App& app) {
  set_normal_colours(app);
  // All 80 columns are blanked although the box ends at column 79, so nothing of the screen below
  // is left beside it.
  for (int row = kBoxTop; row <= kBoxBottom; ++row) blank(app, row, 1, 80);
}

// Draws the box with its seven lines and highlighted key words, then waits for one key.
std::string show_help_box(App& app, const HelpLines& lines, std::span<const ScreenText> key_words) {
  Console& con = app.console;
  blank_help_area(app);
  set_frame_colours(app);
  // A corner, 77 line characters and a corner make 79 columns, which puts the right-hand corners
  // above and below the side bars at column 79.
  con.write_at(kBoxTop, 1, "\xDA" + std::string(77, '\xC4') + "\xBF");
  for (int row = kBoxTop + 1; row < kBoxBottom; ++row) {
    con.write_at(row, 1, "\xB3");
    con.write_at(row, 79, "\xB3");
  }
  con.write_at(kBoxBottom, 1, "\xC0" + std::string(77, '\xC4') + "\xD9");
  set_highlight_colours(app);
  // The title replaces part of the top border (columns 38 to 43), so it has to follow the frame.
  con.write_at(kBoxTop, 38, " HELP ");
  set_normal_colours(app);
  for (int row = kBoxTop + 1; row < kBoxBottom; ++row) blank(app, row, 2, 76);
  for (int i = 0; i < 7; ++i) con.write_at(kBoxTop + 1 + i, kTextColumn, lines[i]);
  // The key words come after the plain lines, since they recolour the same cells; drawn earlier
  // they would be overwritten.
  draw_texts(app, key_words);
  set_normal_colours(app);
  // The key goes back undecoded: the main menu help acts on two special keys, while the other two
  // help boxes ignore it.
  return con.wait_key();
}

// Writes a heading in 15 on 0 and, from first_row on, its paragraph in 7 on 0.
void write_paragraph(App& app, int heading_row, int heading_column, std::string_view heading,
                     int first_row, std::span<const char* const> lines) {
  // Sets its colours directly and leaves 7 on 0 active. It does not check the number of lines, so
  // the caller's row constants must leave room for the paragraph.
  Console& con = app.console;
  con.set_colour(15, 0);
  con.write_at(heading_row, heading_column, heading);
  con.set_colour(7, 0);
  int row = first_row;
  for (const char* line : lines) con.write_at(row++, kTextPageColumn, line);
}

void disclaimer_page(App& app) {
  Console& con = app.console;
  con.set_colour(7, 0);
  con.clear_screen();
  write_paragraph(app, kLicenceHeadingRow, kLicenceHeadingColumn, "LICENCE", kLicenceFirstRow,
                  kLicenceLines);
  write_paragraph(app, kDisclaimerHeadingRow, kDisclaimerHeadingColumn, "DISCLAIMER",
                  kDisclaimerFirstRow, kDisclaimerLines);
  con.set_colour(15, 0);
  con.write_at(25, 1, "Press any key");
  // The page set its own colours, so the normal ones are restored before control goes back. Which
  // key ends the wait does not matter.
  set_normal_colours(app);
  con.wait_key();
}

}  // namespace

// Never returns normally: each path ends in a throw of ToMainMenu, so code placed after a call
// would not run.
void main_menu_help(App& app) {
  const std::string key = show_help_box(app, kMainMenuLines, kMainMenuKeyWords);
  // The disclaimer page clears the whole screen, so this path leaves with a plain ToMainMenu{} and
  // does not blank the help rows.
  if (is_extended(key, scan::kPgDn)) {
    disclaimer_page(app);
    throw ToMainMenu{};
  }
  if (is_extended(key, scan::kShiftF1)) {
    label_setup_summary(app);
    throw ToMainMenu{};
  }
  // Here only the box was drawn, so blanking its rows is enough before the jump with true.
  blank_help_area(app);
  throw ToMainMenu{true};
}

void search_help(App& app) {
  show_help_box(app, kSearchLines, kSearchKeyWords);
  // The flag has to be set before the throw, as it is what carries the request to reopen the
  // search pop-up across the jump.
  app.state.return_to_search_menu_flag = 1;
  blank_help_area(app);
  throw ToMainMenu{true};
}

// Unlike the other two help functions, this one returns to its caller and raises no jump of its
// own. The rows are left blank, not restored.
void search_action_help(App& app) {
  show_help_box(app, kSearchActionLines, kSearchActionKeyWords);
  blank_help_area(app);
}

}  // namespace recordia
