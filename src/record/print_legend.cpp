/*
 * Paints a fixed table of texts over the lower part of the screen in one draw_texts call and then
 * sets the normal colours.
 */
#include "record/print_legend.h"

#include "core/colours.h"

namespace recordia {

namespace {

// Each entry gives row, column, colours and text. The left texts are 22 characters wide and fill
// columns 21 to 42, so they end right before the 37-wide texts of columns 43 to 79. " F1 Help "
// lies in the run of blanks inside the [P8] line on row 23, so it has to stay after that entry.
constexpr ScreenText kLegend[] = {
    {15, 43, Colours::HighlightOnFrame, " PRINT LABELS PER SPECIAL LABEL SETUP"},
    {16, 43, Colours::HighlightOnFrame, "[PA] 4x1.5 Blank return addr. labels "},
    {17, 43, Colours::HighlightOnFrame, "[PB] 4x3 Bordered return addr.labels "},
    {18, 43, Colours::HighlightOnFrame, "[PS] Special labels per label  setup "},
    {19, 43, Colours::HighlightOnFrame, "[PX] 4x3 Blank return address labels "},
    {20, 43, Colours::Reverse, "[PR] Print 1 sheet,  1-record report "},
    {21, 43, Colours::Reverse, "[PI] Print #10 window envel.  insert "},
    {22, 43, Colours::Reverse, "[PL] 5/10  3.5x1                 ANY "},
    {23, 43, Colours::Reverse, "[P8] 6/10  3.5x1  8LPI           ANY "},
    {24, 43, Colours::Reverse, "[PH] 6/17  3.5x1  8LPI           IBM "},
    {15, 21, Colours::Reverse, " INDEPENDENT LABELS   "},
    {16, 21, Colours::Reverse, "[PZ] 1 Sheet  RA-NON  "},
    {17, 21, Colours::Reverse, "[PC] 1 Sheet  RA-COM  "},
    {18, 21, Colours::Reverse, "[PJ] 5/10  4x1.5 ANY  "},
    {19, 21, Colours::Reverse, "[PK] 6/10  4x1.5 ANY  "},
    {20, 21, Colours::Reverse, "[PN] 5/17  4x1.5 130  "},
    {21, 21, Colours::Reverse, "[P7] 6/17  4x1.5 130  "},
    {22, 21, Colours::Reverse, "[PM] 5/17  4X1.5 IBM  "},
    {23, 21, Colours::Reverse, "[P6] 6/17  4x1.5 IBM  "},
    {24, 21, Colours::Reverse, "[PQ] 5/17  3.5x1 IBM  "},
    {23, 66, Colours::HighlightOnFrame, " F1 Help "},
};

}  // namespace

void draw_print_legend(App& app) {
  draw_texts(app, kLegend);
  // The texts bring their own colours, so the normal ones are set last for whatever is written
  // next.
  set_normal_colours(app);
}

}  // namespace recordia
