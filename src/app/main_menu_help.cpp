// The help of the main menu, drawn over rows 17 to 25, and the licence and disclaimer page.
#include "app/main_menu_help.h"

#include <span>
#include <string_view>

#include "core/colours.h"
#include "core/help_box.h"
#include "platform/key_text.h"
#include "print/label_layout_setup.h"
#include "print/label_setup_summary.h"

namespace recordia {

namespace {

// Each line is written from column 3 and the frame's right side stands in column 79, so 76
// characters is the most that fits; the first two lines use all 76. Two commands share each of
// those lines, and the column of the second in the key word table depends on the exact text before
// it.
constexpr HelpLines kMainMenuLines = {
    "ADD RECORD--Add new record to file.FORM FEED PRINTER--Display form feed menu",
    "SEARCH/GET RECORD--Displays search menu.DATE FLAG SEARCH--Find flagged dates",
    "GET NEW FILE--Displays load filename prompt for loading a new file.",
    "LABEL/FIELD SETUP--Set up special labels/field names.",
    "TOGGLE SCREEN COLORS--Toggle thru 9 different color screens.",
    "PRINT CONDENSED MODE--Sets your printer to condensed mode.",
    "QUIT-RETURN TO DOS--Exits program, return you to DOS",
};
// These are drawn over the plain lines, so each position has to match the wording there. "ADD
// RECORD--Add new record to file." takes 35 characters from column 3, which puts FORM FEED PRINTER
// at column 38. The two bracketed key hints are not in the lines; they use the free space at the
// end of rows 23 and 24.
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

// The licence and disclaimer page: two headings in 15 on 0, each over its paragraph in 7 on 0.
constexpr int kTextPageColumn = 2;
constexpr int kLicenceHeadingRow = 2;
// Seven letters from column 37 end in column 43, which centres the heading on an 80-column row.
constexpr int kLicenceHeadingColumn = 37;
constexpr int kLicenceFirstRow = 4;
constexpr const char* kLicenceLines[] = {
    "Buying RECORDIA-PRO buys a licence to use it. One licence allows one person to",
    "use the program on one computer at a time. You may copy the program for your",
    "own backups and keep your data files wherever you wish, but you may not rent,",
    "lend or resell the program, or give copies of it to others, without the written",
    "consent of its author. The licence ends when you destroy all your copies.",
};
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

// Writes a heading in 15 on 0 and, from first_row on, its paragraph in 7 on 0.
void write_paragraph(Ui ui, int heading_row, int heading_column, std::string_view heading,
                     int first_row, std::span<const char* const> lines) {
  Console& con = ui.console;
  con.set_colour(15, 0);
  con.write_at(heading_row, heading_column, heading);
  con.set_colour(7, 0);
  int row = first_row;
  for (const char* line : lines) con.write_at(row++, kTextPageColumn, line);
}

void disclaimer_page(Ui ui) {
  Console& con = ui.console;
  con.set_colour(7, 0);
  con.clear_screen();
  write_paragraph(ui, kLicenceHeadingRow, kLicenceHeadingColumn, "LICENCE", kLicenceFirstRow,
                  kLicenceLines);
  write_paragraph(ui, kDisclaimerHeadingRow, kDisclaimerHeadingColumn, "DISCLAIMER",
                  kDisclaimerFirstRow, kDisclaimerLines);
  con.set_colour(15, 0);
  con.write_at(25, 1, "Press any key");
  set_normal_colours(ui);
  con.wait_key();
}

}  // namespace

Next main_menu_help(App& app) {
  const std::string key = show_help_box(app, kMainMenuLines, kMainMenuKeyWords);
  if (is_extended(key, scan::kPgDn)) {
    disclaimer_page(app);
    // The page cleared the whole screen, so the plain menu entry comes next; the second entry is
    // for the case below, where only the help rows were overwritten.
    return Next::main_menu;
  }
  if (is_extended(key, scan::kShiftF1)) return label_setup_summary(app);
  blank_help_area(app);
  return Next::main_menu_second_entry;
}

}  // namespace recordia
