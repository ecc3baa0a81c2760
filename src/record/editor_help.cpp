#include "record/editor_help.h"

#include "core/colours.h"

namespace recordia {

namespace {

constexpr ScreenText kHelpTexts[] = {
    {14, 39, Colours::Highlight, "HELP"},
    {15, 3, Colours::Normal,
     "[ALT][L] [ALT][196] Draws single line.[ALT][L] [ALT][205] Draws double line."},
    {16, 3, Colours::Normal,
     "[ALT][D] Deletes an entire line from whatever field the cursor is on."},
    {17, 3, Colours::Normal,
     "DATE FLAGS may be set by typing a date as *YYMMDD* at the left of any field."},
    {18, 3, Colours::Normal,
     "NUMERIC TOTALS can be done when numbers are typed in any form under the"},
    {19, 3, Colours::Normal, "highlighted overscore marker at the right of field #1."},
};

}  // namespace

void show_editor_help(Ui ui) {
  Console& con = ui.console;
  const int row = con.cursor_row();
  const int column = con.cursor_column();

  draw_repeated(ui, 14, 1, Colours::Frame, 0xDC, 37);
  con.write(" HELP ");
  con.write_repeated(14, 44, 0xDC, 37);
  for (int r = 15; r <= 19; ++r) {
    con.write_repeated(r, 1, 0xDB, 1);
    con.write_repeated(r, 80, 0xDB, 1);
  }
  con.write_repeated(20, 1, 0xDF, 80);
  con.show_cursor(false);
  draw_texts(ui, kHelpTexts);

  con.wait_key();

  set_normal_colours(ui);
  for (int r = 14; r <= 20; ++r) con.write_repeated(r, 1, ' ', 80);
  con.locate(row, column);
  con.show_cursor(true);
}

}  // namespace recordia
