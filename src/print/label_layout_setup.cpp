#include "print/label_layout_setup.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/colours.h"
#include "core/line_input.h"
#include "data/setup_file.h"
#include "platform/conversions.h"
#include "platform/key_text.h"

namespace recordia {

namespace {

constexpr char kTriangle = '\x10';  // the prompt mark before a line input

void asterisks(Ui ui, int row, int count) { draw_repeated(ui, row, 1, Colours::Frame, '*', count); }

void fresh_screen(Ui ui) {
  set_normal_colours(ui);
  ui.console.clear_screen();
}

// A line input at (row, column) in the normal colours; none after Esc, which ends the setup.
std::optional<std::string> input_at(Ui ui, int row, int column) {
  set_normal_colours(ui);
  ui.console.locate(row, column);
  return line_input(ui);
}

// --- A. Colour or no colour ---

void draw_colour_choice(App& app) {
  Console& con = app.console;
  fresh_screen(app);
  set_highlight_colours(app);
  con.write_at(1, 1, "SELECT COLOR OR NO COLOR");
  asterisks(app, 2, 79);
  set_normal_colours(app);
  con.write_at(3, 1,
               "Do you want to print labels in color using an EPSON JX-80 or compatible 4-color");
  con.write_at(4, 1, "ribbon printer ? (Y/N).  Currently set to: ");
  set_highlight_colours(app);
  con.write(app.state.colour_printing_flag);
  asterisks(app, 5, 23);
  set_normal_colours(app);
  con.write_at(6, 1, "[ESC] to return to menu");
  set_highlight_colours(app);
  con.write_at(4, 19, "Y/N");
  con.write_at(6, 2, "ESC");
  set_normal_colours(app);
}

// Returns 'Y' or 'N' once the flag is set and saved; none after Esc, which ends the setup.
std::optional<char> colour_choice(App& app) {
  draw_colour_choice(app);
  for (;;) {
    const std::string key = upper_case(app.console.wait_key());
    if (key == std::string(1, kEsc)) return std::nullopt;
    if (key == "Y" || key == "N") {
      app.state.colour_printing_flag = key;
      save_settings(app.data_file, "special label setup");
      return key[0];
    }
    app.console.beep();
  }
}

// --- B. Colour of the return address ---

void draw_return_address_colours(App& app) {
  static constexpr std::string_view kColours[] = {
      "0)  Black", "1)  Red", "2)  Blue", "3)  Violet", "4)  Yellow", "5)  Orange", "6)  Green"};
  set_highlight_colours(app);
  app.console.write_at(10, 1, "SELECT COLOR FOR RETURN ADDRESS ONLY.");
  set_normal_colours(app);
  app.console.write("  Currently set to:");
  asterisks(app, 11, 60);
  set_normal_colours(app);
  for (int i = 0; i < 7; ++i) app.console.write_at(12 + i, 1, kColours[i]);
  asterisks(app, 19, 31);
  set_normal_colours(app);
  app.console.write_at(20, 1, "Press [0-6] or [ESC] to go back");
  set_highlight_colours(app);
  for (int i = 0; i < 7; ++i) app.console.write_at(12 + i, 1, kColours[i].substr(0, 1));
  app.console.write_at(20, 8, "0-6");
  app.console.write_at(20, 17, "ESC");
  app.console.write_at(10, 58, app.state.return_address_colour);
  set_normal_colours(app);
}

// Returns true when the setup goes on to the lines screen, false for Esc (back to screen A).
// A key whose numeric value is 0 to 6 becomes the colour, so a letter is kept and prints as
// colour 0; extended keys and control keys are refused, and a double quote is kept as an
// apostrophe so that the setup file stays readable.
bool return_address_colour(App& app) {
  draw_return_address_colours(app);
  for (;;) {
    std::string key = app.console.wait_key();
    if (key == std::string(1, kEsc)) return false;
    if (key == std::string(1, kEnter)) return true;
    if (key == "\"") key = "'";
    const bool plain = key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
    const double value = plain ? numeric_value(key) : -1;
    if (value >= 0 && value <= 6) {
      app.state.return_address_colour = key;
      save_settings(app.data_file, "special label setup");
      return true;
    }
    app.console.beep();
  }
}

// --- C. Lines to print and lines to skip ---

// False after Esc at a line input.
bool lines_to_print_and_skip(App& app) {
  State& s = app.state;
  fresh_screen(app);
  const ScreenText top[] = {
      {1, 1, Colours::Highlight, "SELECT NUMBER OF LINES TO BE PRINTED PER LABEL"},
      {3, 1, Colours::Normal, "Number of lines to be printed are currently"},
      {5, 1, Colours::Normal, "Enter new number of lines to be printed on special label (1-6):"},
  };
  draw_texts(app, top);
  asterisks(app, 2, 63);
  asterisks(app, 6, 63);
  const std::string print_count = number_form(numeric_value(s.lines_to_print));
  const ScreenText top_marks[] = {
      {7, 1, Colours::Normal, "Press [1-6] then [ENTER] or press [ENTER] only to leave as is."},
      {3, 45, Colours::Highlight, print_count},
      {5, 59, Colours::Highlight, "1-6"},
      {7, 8, Colours::Highlight, "1-6"},
      {7, 19, Colours::Highlight, "ENTER"},
      {7, 36, Colours::Highlight, "ENTER"},
  };
  draw_texts(app, top_marks);
  const std::optional<std::string> print_text = input_at(app, 5, 65);
  if (!print_text) return false;
  if (!print_text->empty()) s.lines_to_print = *print_text;

  const ScreenText bottom[] = {
      {10, 1, Colours::Highlight, "SELECT NUMBER OF LINES TO SKIP BETWEEN LABELS"},
      {12, 1, Colours::Normal, "Number of lines to skip are currently"},
      {14, 1, Colours::Normal, "Enter new number of lines to skip between labels:"},
  };
  draw_texts(app, bottom);
  asterisks(app, 11, 63);
  asterisks(app, 15, 63);
  const std::string skip_count = number_form(numeric_value(s.lines_to_skip));
  const ScreenText bottom_marks[] = {
      {16, 1, Colours::Normal, "Enter number of lines to skip or [ENTER] only to leave as is."},
      {12, 39, Colours::Highlight, skip_count},
      {18, 1, Colours::Highlight, "TOTAL OF PRINT & SKIP FOR 3.5 x 15/16 BLANK LABELS MUST BE = 6"},
      {19, 1, Colours::Highlight, "TOTAL OF PRINT & SKIP FOR 4 x 1-7/16  BLANK LABELS MUST BE = 9"},
      {20, 1, Colours::Highlight,
       "TOTAL OF PRINT & SKIP FOR 4 x 1-7/16  BLANK RETURN ADDRESS LABELS MUST BE = 6"},
      {21, 1, Colours::Highlight,
       "TOTAL OF PRINT & SKIP FOR 4 x 2-15/16 BLANK RETURN ADDRESS LABELS MUST BE = 11"},
      {22, 1, Colours::Highlight,
       "TOTAL OF PRINT & SKIP FOR 4 x 2-15/16 BORDERED/LINED  RA   LABELS MUST BE = 12"},
  };
  draw_texts(app, bottom_marks);
  const std::optional<std::string> skip_text = input_at(app, 14, 51);
  if (!skip_text) return false;
  if (!skip_text->empty()) s.lines_to_skip = *skip_text;

  s.special_label_length =
      std::floor(numeric_value(s.lines_to_skip) + numeric_value(s.lines_to_print) - 1);
  save_settings(app.data_file, "special label setup");
  return true;
}

// --- E. Settings of one label line ---

// False after Esc at a line input.
bool line_settings(App& app, int k) {
  State& s = app.state;
  const std::size_t i = static_cast<std::size_t>(k - 1);
  const std::string digit(1, static_cast<char>('0' + k));
  fresh_screen(app);
  const ScreenText heading[] = {
      {1, 1, Colours::Highlight,
       "SET COLORS FOR LABEL, CHARACTER WIDTH, AND TAB PRINT POSITION FOR EACH LINE"},
  };
  draw_texts(app, heading);
  asterisks(app, 2, 75);
  set_normal_colours(app);
  app.console.write_at(
      3, 1,
      "Enter color for line # " + digit + ".   0=BLK  1-RED  2=BLU  3=VIO  4=YEL  5=ORG  6=GRN");
  app.console.write_at(4, 1, "Currently set to");
  app.console.write_number(s.line_colour[i]);
  app.console.write_at(5, 1, std::string(1, kTriangle));
  const std::optional<std::string> colour = input_at(app, 5, 2);
  if (!colour) return false;
  if (!colour->empty()) s.line_colour[i] = numeric_value(*colour);

  set_highlight_colours(app);
  app.console.write_at(
      7, 1,
      "SET CHARACTER WIDTH FOR LINE # " + digit + "      STANDARD       EXPANDED      CONDENSED");
  asterisks(app, 8, 76);
  set_normal_colours(app);
  app.console.write_at(
      9, 1, "Enter [S] Standard 10 pitch [E] Expanded [C] Condensed 17 pitch [M] Emphasized");
  app.console.write_at(10, 1,
                       "Currently set for " + s.line_type[i] +
                           "        EXPANDED PRINT LINE WILL BE FOLLOWED BY BLANK LINE");
  app.console.write_at(11, 1, std::string(1, kTriangle));
  const std::optional<std::string> type = input_at(app, 11, 2);
  if (!type) return false;
  if (!type->empty()) s.line_type[i] = upper_case(*type);

  set_highlight_colours(app);
  app.console.write_at(13, 1, "SET TAB POSITION FOR LINE # " + digit);
  asterisks(app, 14, 29);
  set_normal_colours(app);
  app.console.write_at(15, 1, "Currently set to ");
  app.console.write_number(numeric_value(s.line_tab[i]));
  app.console.write_at(16, 1, std::string(1, kTriangle));
  const std::optional<std::string> tab = input_at(app, 16, 2);
  if (!tab) return false;
  if (!tab->empty()) s.line_tab[i] = upper_case(*tab);
  return true;
}

// --- D. Choice of line ---

// Runs screen D until the full pass ends or Esc ends the setup; then the main-menu entry.
Next choose_lines(App& app) {
  for (;;) {
    fresh_screen(app);
    app.console.write_at(1, 1, "Enter line number to setup (1-6), or [ENTER] only to setup all 6.");
    const std::optional<std::string> text = input_at(app, 2, 1);
    if (!text) return Next::main_menu;
    const double line = numeric_value(*text);
    if (line == 0) {
      for (int k = 1; k <= kFieldCount; ++k)
        if (!line_settings(app, k)) return Next::main_menu;
      save_settings(app.data_file, "special label setup");
      return Next::main_menu;
    }
    const bool named = line >= 2 && line <= 6 && line == std::floor(line);
    if (!line_settings(app, named ? static_cast<int>(line) : 1)) return Next::main_menu;
    save_settings(app.data_file, "special label setup");
  }
}

}  // namespace

Next special_label_setup(App& app) {
  // A, then B after "Y"; Esc on B draws A again.
  for (;;) {
    const std::optional<char> choice = colour_choice(app);
    if (!choice) return Next::main_menu;
    if (*choice != 'Y' || return_address_colour(app)) break;
  }
  if (!lines_to_print_and_skip(app)) return Next::main_menu;
  return choose_lines(app);
}

}  // namespace recordia
