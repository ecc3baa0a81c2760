// The label setup summary (Shift-F1 on the main menu): the special label setup at a glance,
// with notes on the special search commands beside it.
#include "print/label_setup_summary.h"

#include <string>
#include <string_view>

#include "core/colours.h"
#include "platform/conversions.h"
#include "print/label_layout_setup.h"

namespace recordia {

namespace {

constexpr int kLeftColumn = 3;
// The right panel runs from here to column 79, before the frame at column 80, so a note has room
// for 26 characters.
constexpr int kRightColumn = 54;
constexpr unsigned char kVertical = 179;
constexpr unsigned char kHorizontal = 196;

// The position is the colour number, so the order must stay: 0 is Black, 3 is Violet, 6 is Green.
constexpr std::string_view kColourNames[] = {"Black",  "Red",    "Blue", "Violet",
                                             "Yellow", "Orange", "Green"};

struct TypeName {
  std::string_view type;
  std::string_view name;
};
constexpr TypeName kTypeNames[] = {
    {"S", "Standard"}, {"E", "Expanded"}, {"C", "Condensed"}, {"M", "Emphasized"}};

struct Note {
  int row;
  std::string_view text;
};
constexpr Note kNotes[] = {
    {2, "In order to  convert  an"},
    {3, "entire file to uppercase"},
    {4, "text,  do a  search, and"},
    {5, "type  the following name"},
    {6, "for the search name:"},
    {7, "*CONVERT TO UPPERCASE*"},
    {9, "Special vers. commands:"},
    {10, "*ACCOUNT=RN* Goes thru"},
    {11, "entire file and puts the"},
    {12, "record no. to the left"},
    {13, "of field #1."},
    {15, "*ROTATE2-5* If ATTN:"},
    {16, "line is present on field"},
    {17, "#5, this search command"},
    {18, "will move the ATTN: line"},
    {19, "to field #2 and move"},
    {20, "fields 2-4 down 1 field."},
};

// The names of line colours 0 to 6 and of the four line types; any other value keeps the
// name remembered from the last summary of this run.
void update_names(State& s) {
  // Names are written only on a match, which is how an unknown value keeps the earlier name. A
  // colour of 2 sets "Blue"; 2.5 or 9 equals none of 0 to 6 and changes nothing.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const double colour = s.line_colour[i];
    for (int c = 0; c < 7; ++c)
      if (colour == c) s.summary_colour_names[i] = kColourNames[c];
    for (const TypeName& t : kTypeNames)
      if (s.line_type[i] == t.type) s.summary_type_names[i] = t.name;
  }
}

void draw_frame(Ui ui) {
  Console& con = ui.console;
  set_frame_colours(ui);
  auto rule_row = [&](int row, unsigned char left, unsigned char middle, unsigned char right) {
    con.write_repeated(row, 1, left, 1);
    con.write_repeated(row, 2, kHorizontal, 50);
    con.write_repeated(row, 52, middle, 1);
    con.write_repeated(row, 53, kHorizontal, 27);
    con.write_repeated(row, 80, right, 1);
  };
  rule_row(1, 218, 194, 191);
  for (int row = 2; row <= 23; ++row)
    for (int column : {1, 52, 80}) con.write_repeated(row, column, kVertical, 1);
  rule_row(24, 192, 193, 217);
}

}  // namespace

Next label_setup_summary(App& app) {
  State& s = app.state;
  Console& con = app.console;
  set_normal_colours(app);
  con.clear_screen();
  update_names(s);
  draw_frame(app);
  set_highlight_colours(app);
  con.write_at(1, 20, " LABEL SETUP ");
  con.write_at(1, 63, " HELP ");

  set_normal_colours(app);
  con.write_at(3, kLeftColumn, "Number of lines to print is set at ");
  con.write_number(numeric_value(s.lines_to_print));
  con.write_at(4, kLeftColumn, "Number of lines to skip  is set at ");
  con.write_number(numeric_value(s.lines_to_skip));
  for (int k = 1; k <= kFieldCount; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const std::string digit(1, static_cast<char>('0' + k));
    con.write_at(4 + k, kLeftColumn,
                 "Printed color for line " + digit + " is set to " + s.summary_colour_names[i]);
    con.write_at(10 + k, kLeftColumn,
                 "Character type for line " + digit + " is set to " + s.summary_type_names[i]);
    con.write_at(16 + k, kLeftColumn,
                 "Tab for printing line " + digit + "  is set to " + s.line_tab[i]);
  }
  if (s.colour_printing_flag == "Y") con.write_at(2, kLeftColumn, "Color Printing = ON");
  if (s.colour_printing_flag == "N") con.write_at(2, kLeftColumn, "Color Printing = OFF");
  for (const Note& note : kNotes) con.write_at(note.row, kRightColumn, note.text);

  set_highlight_colours(app);
  con.write_at(25, 29, "Press any key for menu.");
  set_normal_colours(app);
  con.wait_key();
  return Next::main_menu;
}

}  // namespace recordia
