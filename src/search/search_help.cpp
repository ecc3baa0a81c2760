// The help boxes of the search pop-up and of the search action menus.
#include "search/search_help.h"

#include "core/colours.h"
#include "core/help_box.h"

namespace recordia {

namespace {

// The lines fill the box from row 18 downwards, so the place of a line in this list fixes its row:
// the third one, GET EXACT RECORD #, stands on row 20.
constexpr HelpLines kSearchLines = {
    "IN-STRING SEARCH--Finds every occurrence of the search name within any field",
    "LEFT-STRING SEARCH--Finds every occurrence of the search name at the left.",
    "GET EXACT RECORD #--If you know the record number it is rapidly displayed",
    "SORT-PRINT STD.LABEL--Sorts by designated field and prints standard labels.",
    "SORT-PRINT SPEC.LAB--Sorts by designated field & prints user-defined labels",
    "SORT-PRINT LISTING--Sorts by designated field & prints listing on paper.",
    "NOTE: SORT NAME IS THE NAME TO THE LEFT OF THE FIELD.",
};
// Each entry writes the start of a help line again in the highlight colours. Its text must match
// that line letter for letter and its row must be 18 plus the line's index, or the highlight lands
// on other words. The closing NOTE line has no entry.
constexpr ScreenText kSearchKeyWords[] = {
    {18, 3, Colours::Highlight, "IN-STRING SEARCH"},
    {19, 3, Colours::Highlight, "LEFT-STRING SEARCH"},
    {20, 3, Colours::Highlight, "GET EXACT RECORD #"},
    {21, 3, Colours::Highlight, "SORT-PRINT STD.LABEL"},
    {22, 3, Colours::Highlight, "SORT-PRINT SPEC.LAB"},
    {23, 3, Colours::Highlight, "SORT-PRINT LISTING"},
};

// The second line carries on the text of the first, so seven lines describe only six actions.
constexpr HelpLines kSearchActionLines = {
    "SEARCH-SCAN-EDIT---Displays found records. You can then EDIT, DELETE, PRINT:",
    "PL(Std.Label), PI(Env. Insert), PS(Spec.label), PR(Report), P8(8-LPI Label).",
    "SEARCH-PRINT 3.5 INCH LABELS 6-LPI---Prints labels at 6LPI vertical spacing.",
    "SEARCH-PRINT 3.5 INCH LABELS 8-LPI---Prints labels at 8LPI vertical spacing.",
    "SEARCH-PRINT INSERTS---As records are found, envelope inserts are printed.",
    "SEARCH-PRINT SPECIAL LABELS---Prints special labels configured by the user.",
    "SEARCH-TOTAL NUMBERS---Totals numbers typed at the right of field #1.",
};
// Row 19 is left out because it holds the continuation line. After it the rows follow the lines
// again: SEARCH-PRINT INSERTS has index 4 and so row 22.
constexpr ScreenText kSearchActionKeyWords[] = {
    {18, 3, Colours::Highlight, "SEARCH-SCAN-EDIT"},
    {20, 3, Colours::Highlight, "SEARCH-PRINT 3.5 INCH LABELS 6-LPI"},
    {21, 3, Colours::Highlight, "SEARCH-PRINT 3.5 INCH LABELS 8-LPI"},
    {22, 3, Colours::Highlight, "SEARCH-PRINT INSERTS"},
    {23, 3, Colours::Highlight, "SEARCH-PRINT SPECIAL LABELS"},
    {24, 3, Colours::Highlight, "SEARCH-TOTAL NUMBERS"},
};

}  // namespace

Next search_help(Ui ui) {
  show_help_box(ui, kSearchLines, kSearchKeyWords);
  blank_help_area(ui);
  return Next::search_menu;
}

void search_action_help(Ui ui) {
  show_help_box(ui, kSearchActionLines, kSearchActionKeyWords);
  blank_help_area(ui);
}

}  // namespace recordia
