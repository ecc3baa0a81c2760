#include "record/company_lines.h"

#include "core/colours.h"
#include "data/setup_file.h"
#include "record/line_editor.h"

namespace recordia {

namespace {

constexpr int kCompanyLineLimit = 36;
constexpr char kTriangle = '\x10';
constexpr int kLastColumn = 80;

// The part of a company line that fits on its row from the column on. A setup file may hold
// lines longer than a row; written whole they would wrap into the rows below and, near the
// bottom, scroll the screen.
std::string_view on_row(const std::string& line, int column) {
  return std::string_view(line).substr(0, static_cast<std::size_t>(kLastColumn + 1 - column));
}

// The 34-column marker rule; its code 194 characters at columns 16 and 32 are drawn again in
// the normal colours.
void draw_marker_rule(Ui ui, int row, std::string_view suffix) {
  const std::string rule =
      "\xDA" + std::string(14, '\xC4') + "\xC2\xC2" + std::string(14, '\xC4') + "\xC2\xC4\xBF";
  set_highlight_colours(ui);
  ui.console.write_at(row, 1, rule);
  ui.console.write(suffix);
  set_normal_colours(ui);
  ui.console.write_at(row, 16, "\xC2");
  ui.console.write_at(row, 32, "\xC2");
}

// Edits a company line in place on a row: the current text at column 1, 34 columns. Returns
// false on Esc, the line as it was.
bool edit_company_line(App& app, int row, std::string& line) {
  set_normal_colours(app);
  app.console.write_at(row, 1, on_row(line, 1));
  app.console.locate(row, 1);
  app.state.input_column_limit = kCompanyLineLimit;
  const std::optional<std::string> edited = edit_line(app, app.state);
  if (!edited) return false;
  line = *edited;
  app.state.input_column_limit = 79;
  return true;
}

// False on Esc.
bool company_name_screen(App& app) {
  Console& con = app.console;
  State& s = app.state;
  set_normal_colours(app);
  con.clear_screen();
  const ScreenText texts[] = {
      {1, 1, Colours::Highlight,
       "COMPANY NAME AND ADDRESS (2-LINE) FOR 4 x 1-7/16 INCH BLANK LABELS."},
      {2, 1, Colours::Highlight,
       "While displaying a record, press [PA] to print return address + X# of fields"},
      {3, 1, Colours::Highlight, "determined by special label setup."},
      {4, 1, Colours::Highlight,
       "COMPANY NAME AND ADDRESS (3-LINE) FOR 4 X 2-7/8 INCH LABELS WITH BORDER."},
      {5, 1, Colours::Highlight,
       "While displaying a record, press [PB] to print return address + X# of fields."},
  };
  draw_texts(app, texts);
  draw_repeated(app, 6, 1, Colours::Frame, '*', 80);
  set_normal_colours(app);
  con.write_at(7, 1, "Your current company name is:");
  set_highlight_colours(app);
  con.write_at(8, 10, std::string(1, kTriangle));
  con.write(on_row(s.company_line_1, 11));
  const ScreenText instructions[] = {
      {10, 1, Colours::Normal,
       "EDIT COMPANY NAME.  To delete, hold [DELETE] key until line is blank:"},
      {11, 1, Colours::Normal,
       "Center name under the marker. (For 4x1-7/16 and 4x2-7/8 labels only)."},
      {12, 1, Colours::Normal, "Use 34 char. for 4x1-7/16, and 32 char. for 4x2-7/8 labels."},
  };
  draw_texts(app, instructions);
  draw_marker_rule(app, 13, "");
  return edit_company_line(app, 14, s.company_line_1);
}

// False on Esc.
bool company_address_screen(App& app) {
  Console& con = app.console;
  State& s = app.state;
  set_normal_colours(app);
  con.clear_screen();
  set_highlight_colours(app);
  con.write_at(1, 1, "EDIT COMPANY ADDRESS AND CITY, STATE & ZIP CODE");
  draw_repeated(app, 2, 1, Colours::Frame, '*', 47);
  const ScreenText texts[] = {
      {4, 1, Colours::Normal, "Your current company address is:"},
      {5, 10, Colours::Highlight, "\x10"},
      {5, 11, Colours::Highlight, on_row(s.company_line_2, 11)},
      {7, 1, Colours::Normal, "Your current company city, state and zip is:"},
      {8, 10, Colours::Highlight, "\x10"},
      {8, 11, Colours::Highlight, on_row(s.company_line_3, 11)},
      {10, 1, Colours::Normal,
       "For 4 x 1-7/16 inch labels, you must type all the information under marker 1,"},
      {11, 1, Colours::Normal,
       "separated by commas.  EXAMPLE: 222 Anyplace St, Anycity, US 55555.  If the line"},
      {12, 1, Colours::Normal,
       "is longer than 34 characters, the printing will go off the label. You must"},
      {13, 1, Colours::Normal,
       "center this line yourself under the marker. Use [INS] & [DEL] & ARROW to edit."},
      {15, 1, Colours::Normal,
       "For  4 x 2-7/8 inch bordered labels with a pre-printed line separating the"},
      {16, 1, Colours::Normal,
       "TO: from the RETURN ADDRESS, type the address under marker #1, then type the"},
      {17, 1, Colours::Normal,
       "city, state & zip under the marker #2. Center the lines under the markers."},
  };
  draw_texts(app, texts);
  draw_marker_rule(app, 19, "  MARKER #1");
  draw_marker_rule(app, 22, "  MARKER #2");
  set_normal_colours(app);
  con.write_at(23, 1, on_row(s.company_line_3, 1));
  return edit_company_line(app, 20, s.company_line_2) &&
         edit_company_line(app, 23, s.company_line_3);
}

}  // namespace

Next company_line_screens(App& app) {
  // Esc in a line leads to the main menu, unsaved.
  if (company_name_screen(app) && company_address_screen(app))
    save_settings(app.data_file, "company lines");
  return Next::main_menu;
}

}  // namespace recordia
