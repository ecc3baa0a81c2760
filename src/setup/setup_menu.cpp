// The label/field setup menu: the record-entry options, switched and saved at once, and the
// ways into the special label setup, the field names and the company lines.
#include "setup/setup_menu.h"

#include <string>

#include "core/colours.h"
#include "core/menu.h"
#include "data/field_names.h"
#include "data/history_step.h"
#include "data/setup_file.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "print/label_layout_setup.h"
#include "record/company_lines.h"
#include "setup/field_1_length_screen.h"
#include "setup/field_name_screens.h"

namespace recordia {

namespace {

constexpr int kItemColumn = 22;

// Sets one record-entry option and stores the settings at once; the menu goes on.
Next set_option(App& app, double State::*flag, double value) {
  app.state.*flag = value;
  HistoryStep step(app.data_file, "record-entry option");
  save_settings(app.data_file);
  step.commit();
  return Next::stay;
}

// The items of the menu, drawn at column 22 from row 11 and chosen by their digit. A command
// that returns Next::stay shows the menu again.
constexpr MenuItem kItems[] = {
    {11, '1', '\0', "1) Set up special labels", special_label_setup},
    {12, '2', '\0', "2) Set up field names", select_field_names},
    {13, '3', '\0', "3) Auto-record number in field #1 ON",
     [](App& a) { return set_option(a, &State::auto_record_number_flag, 1); }},
    {14, '4', '\0', "4) Auto-record number in field #1 OFF",
     [](App& a) { return set_option(a, &State::auto_record_number_flag, 0); }},
    {15, '5', '\0', "5) Auto-date in field #6 ON",
     [](App& a) { return set_option(a, &State::auto_date_flag, 1); }},
    {16, '6', '\0', "6) Auto-date in field #6 OFF",
     [](App& a) { return set_option(a, &State::auto_date_flag, 0); }},
    {17, '7', '\0', "7) Set field #1 length to 36/50 char. Now ",
     [](App& a) {
       field_1_length_screen(a, a.data_file, a.state);
       return Next::stay;
     }},
    {18, '8', '\0', "8) Enter your company name into setup file.", company_line_screens},
};

// Draws the digit of an item in the given colours.
void draw_digit(Ui ui, int item, Colours colours) {
  const MenuItem& entry = kItems[item - 1];
  set_colours(ui, colours);
  ui.console.write_at(entry.row, kItemColumn, entry.text.substr(0, 1));
}

void draw_setup_menu(App& app) {
  Console& con = app.console;
  const State& s = app.state;
  const bool auto_number = s.auto_record_number_flag == 1;
  const bool auto_date = s.auto_date_flag == 1;
  con.clear_screen();
  draw_repeated(app, 10, 14, Colours::Frame, '*', 51);
  set_normal_colours(app);
  for (const MenuItem& item : kItems) con.write_at(item.row, kItemColumn, item.text);
  set_highlight_colours(app);
  con.write_at(17, 64, s.field_1_limit_flag == 1 ? "36" : "50");
  draw_repeated(app, 19, 14, Colours::Frame, '*', 51);
  draw_digit(app, 3, auto_number ? Colours::Highlight : Colours::Normal);
  draw_digit(app, 4, auto_number ? Colours::Normal : Colours::Highlight);
  draw_digit(app, 5, auto_date ? Colours::Highlight : Colours::Normal);
  draw_digit(app, 6, auto_date ? Colours::Normal : Colours::Highlight);
  set_normal_colours(app);
  con.write_at(
      20, 1,
      auto_number
          ? "AUTOMATIC RECORD NUMBER ENTRY AT FIELD #1 IS ON.   40 CHARACTER TEXT ALLOWED."
          : "AUTOMATIC RECORD NUMBER ENTRY AT FIELD #1 IS OFF.  50 CHARACTER TEXT ALLOWED.");
  con.write_at(
      22, 1,
      auto_date ? "AUTOMATIC DATE ENTRY AT FIELD #6 IS ON.   39 CHARACTER TEXT ENTRY IS ALLOWED."
                : "AUTOMATIC DATE ENTRY AT FIELD #6 IS OFF.  50 CHARACTER TEXT ENTRY IS ALLOWED.");
}

}  // namespace

Next setup_menu(App& app) {
  for (;;) {
    draw_setup_menu(app);
    const std::string key = app.console.wait_key();
    if (key == std::string(1, kEsc)) return Next::main_menu;
    if (const MenuItem* item = find_menu_item(kItems, key)) {
      if (const Next next = item->command(app); next != Next::stay) return next;
    } else {
      app.console.error_signal();
    }
  }
}

}  // namespace recordia
