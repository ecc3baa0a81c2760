// The label/field setup menu: the record-entry options, switched and saved at once, and the
// ways into the special label setup, the field names and the company lines.
#include "setup/setup_menu.h"

#include <string>

#include "files/field_names.h"
#include "files/setup_file.h"
#include "print/special_label_setup.h"
#include "record/company_lines.h"
#include "setup/field_1_length_screen.h"
#include "shell/core/colours.h"
#include "shell/console/conversions.h"
#include "shell/console/jumps.h"
#include "shell/console/key_text.h"

namespace recordia {

namespace {

constexpr const char* kItems[] = {
    "1) Set up special labels",
    "2) Set up field names",
    "3) Auto-record number in field #1 ON",
    "4) Auto-record number in field #1 OFF",
    "5) Auto-date in field #6 ON",
    "6) Auto-date in field #6 OFF",
    "7) Set field #1 length to 36/50 char. Now ",
    "8) Enter your company name into setup file.",
};
constexpr int kFirstItemRow = 11;
constexpr int kItemColumn = 22;

// Draws the digit of an item in the given colours.
void draw_digit(App& app, int item, Colours colours) {
  set_colours(app, colours);
  app.console.write_at(kFirstItemRow + item - 1, kItemColumn, std::string(1, kItems[item - 1][0]));
}

void draw_setup_menu(App& app) {
  Console& con = app.console;
  const State& s = app.state;
  const bool auto_number = s.auto_record_number_flag == 1;
  const bool auto_date = s.auto_date_flag == 1;
  con.clear_screen();
  draw_repeated(app, 10, 14, Colours::Frame, '*', 51);
  set_normal_colours(app);
  for (int item = 1; item <= 8; ++item)
    con.write_at(kFirstItemRow + item - 1, kItemColumn, kItems[item - 1]);
  set_highlight_colours(app);
  con.write_at(17, 64, s.field_1_limit_flag == 1 ? "36" : "50");
  draw_repeated(app, 19, 14, Colours::Frame, '*', 51);
  draw_digit(app, 3, auto_number ? Colours::Highlight : Colours::Normal);
  draw_digit(app, 4, auto_number ? Colours::Normal : Colours::Highlight);
  draw_digit(app, 5, auto_date ? Colours::Highlight : Colours::Normal);
  draw_digit(app, 6, auto_date ? Colours::Normal : Colours::Highlight);
  set_normal_colours(app);
  con.write_at(20, 1,
               auto_number
                   ? "AUTOMATIC RECORD NUMBER ENTRY AT FIELD #1 IS ON.   40 CHARACTER TEXT ALLOWED."
                   : "AUTOMATIC RECORD NUMBER ENTRY AT FIELD #1 IS OFF.  50 CHARACTER TEXT ALLOWED.");
  con.write_at(22, 1,
               auto_date
                   ? "AUTOMATIC DATE ENTRY AT FIELD #6 IS ON.   39 CHARACTER TEXT ENTRY IS ALLOWED."
                   : "AUTOMATIC DATE ENTRY AT FIELD #6 IS OFF.  50 CHARACTER TEXT ENTRY IS ALLOWED.");
}

// Sets one record-entry option and stores the settings at once.
void set_option(App& app, double& flag, double value) {
  flag = value;
  save_settings(app);
}

}  // namespace

void setup_menu(App& app) {
  State& s = app.state;
  for (;;) {
    draw_setup_menu(app);
    const std::string key = upper_case(app.console.wait_key());
    if (key == std::string(1, kEsc)) throw ToMainMenu{};
    const char choice = key.size() == 1 ? key[0] : '\0';
    switch (choice) {
      case '1':
        special_label_setup(app);
        throw ToMainMenu{};
      case '2':
        select_field_names(app);  // returns on Esc: the menu again
        break;
      case '3': set_option(app, s.auto_record_number_flag, 1); break;
      case '4': set_option(app, s.auto_record_number_flag, 0); break;
      case '5': set_option(app, s.auto_date_flag, 1); break;
      case '6': set_option(app, s.auto_date_flag, 0); break;
      case '7': field_1_length_screen(app); break;
      case '8':
        company_line_screens(app);
        throw ToMainMenu{};
      default: app.console.error_signal();
    }
  }
}

}  // namespace recordia
