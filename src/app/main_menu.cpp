#include "app/main_menu.h"

#include <cmath>

#include "app/data_file_prompt.h"
#include "app/main_menu_help.h"
#include "core/block_box.h"
#include "core/colours.h"
#include "core/menu.h"
#include "data/history_step.h"
#include "data/setup_file.h"
#include "platform/conversions.h"
#include "platform/jumps.h"
#include "platform/key_text.h"
#include "print/form_feed_menu.h"
#include "print/label_setup_summary.h"
#include "print/print_commands.h"
#include "print/printout_notices.h"
#include "record/add_record.h"
#include "record/undo_key.h"
#include "search/search_engine.h"
#include "search/search_menu.h"
#include "setup/setup_menu.h"
#include "sort/sort_character_count.h"

namespace recordia {

const ColourScheme kColourSchemes[9] = {
    {{7, 0}, {15, 0}, {7, 0}},  {{15, 1}, {7, 1}, {14, 1}},  {{15, 0}, {14, 0}, {9, 0}},
    {{15, 4}, {14, 4}, {3, 4}}, {{0, 15}, {4, 15}, {9, 15}}, {{15, 0}, {11, 0}, {4, 0}},
    {{15, 1}, {14, 1}, {4, 1}}, {{15, 0}, {14, 0}, {4, 0}},  {{15, 4}, {14, 4}, {1, 4}},
};

namespace {

// PRINT USING style: value rounded and right-aligned in width columns.
std::string using_format(double value, int width, bool thousands) {
  // lround rounds halves away from zero: 2.5 gives 3.
  long whole = std::lround(value);
  std::string digits = std::to_string(whole);
  // A single comma serves values up to 999999: 32000 becomes "32,000", which fills a width of 6.
  if (thousands && digits.size() > 3) digits.insert(digits.size() - 3, ",");
  // A number wider than width is kept whole, never cut; 7 in width 2 becomes " 7".
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return digits;
}

// Declared to return Next only to fit the item table; the exception passes through dispatch and
// main_menu_entry.
[[noreturn]] Next quit(App& app) {
  app.console.clear_screen();
  app.console.set_colour(7, 0);
  app.console.clear_screen();
  throw QuitProgram{};
}

// The shell writes over the screen, so this returns Next::main_menu for a full redraw rather than
// Next::stay.
Next command_shell(App& app) {
  Console& con = app.console;
  con.clear_screen();
  con.set_colour(7, 0);
  con.clear_screen();
  con.write("EXIT to return (IN THIS DIRECTORY)");
  con.new_line();
  con.present();
  con.terminal().run_command_shell();
  set_normal_colours(app);
  return Next::main_menu;
}

Next get_new_file(App& app) {
  ask_for_data_file(app);
  return Next::main_menu;
}

Next toggle_colours_command(App& app) {
  toggle_screen_colours(app.data_file, app.state);
  return Next::main_menu;
}

Next date_flag_search_command(App& app) { return run_date_flag_search(app); }

// The items of the main menu: drawn from column 29 and chosen by digit or letter. The commands
// that read or write the data file stop at once (error 64) when none is loaded.
constexpr bool kNeedsDataFile = true;
constexpr MenuItem kMenuItems[] = {
    {6, '1', 'A', "Add Record", add_record, kNeedsDataFile},
    {7, '2', 'S', "Search / Get Record", open_search_menu, kNeedsDataFile},
    {8, '3', 'G', "Get New File", get_new_file},
    {9, '4', 'L', "Label/Field-Setup", setup_menu, kNeedsDataFile},
    {10, '5', 'T', "Toggle Screen Colors", toggle_colours_command, kNeedsDataFile},
    {11, '6', 'C', "Character # for Sort", set_sort_character_count},
    {12, '7', 'Q', "Quit, Return to DOS", quit},
    {13, '8', 'F', "Form Feed Printer",
     [](App& a) {
       form_feed_menu(a, a.printer, a.state);
       return Next::stay;
     }},
    {14, '9', 'D', "Date Flag Search", date_flag_search_command, kNeedsDataFile},
};

Next undo_command(App& app) {
  require_data_file(app.state);
  return undo_last_step(app, app.data_file);
}

// The extended keys of the main menu, which are not drawn.
struct ExtendedKeyCommand {
  char scan_code;
  Next (*command)(App&);
};
constexpr ExtendedKeyCommand kExtendedKeyCommands[] = {
    {scan::kF1, main_menu_help},
    {scan::kShiftF1, label_setup_summary},
    {scan::kAltX, command_shell},
    {scan::kAltU, undo_command},
};

// Runs the command of one key and returns what comes next: Next::stay when the key was
// refused or a pop-up was closed.
Next dispatch(App& app, const std::string& key) {
  for (const ExtendedKeyCommand& entry : kExtendedKeyCommands)
    if (key == extended_key(entry.scan_code)) return entry.command(app);
  if (const MenuItem* item = find_menu_item(kMenuItems, key)) {
    if (item->needs_data_file) require_data_file(app.state);
    return item->command(app);
  }
  app.console.error_signal();
  return Next::stay;
}

}  // namespace

void draw_main_menu(Ui ui, const State& state) {
  const State& s = state;
  draw_repeated(ui, 1, 3, Colours::Frame, 0xDF, 77);
  for (int row = 1; row <= 3; ++row) {
    draw_repeated(ui, row, 2, Colours::Frame, 0xDB, 1);
    draw_repeated(ui, row, 80, Colours::Frame, 0xDB, 1);
  }
  draw_repeated(ui, 3, 3, Colours::Frame, 0xDC, 77);
  draw_repeated(ui, 2, 1, Colours::Highlight, 0xDB, 1);
  draw_repeated(ui, 3, 1, Colours::Highlight, 0xDB, 1);
  draw_repeated(ui, 4, 1, Colours::Highlight, 0xDF, 79);
  draw_block_box(ui, BlockBox{5, 15, 26, 54, 29});

  const std::string version = " RECORDIA-PRO  Version " + s.version_text;
  const std::string sort_count = using_format(s.sort_character_count, 2, false);
  const std::string array_size = using_format(static_cast<double>(s.sort_array_size), 6, true);
  const ScreenText texts[] = {
      {2, 4, Colours::Normal, "File: "},
      {2, 10, Colours::Highlight, s.current_file_name},
      {2, 56, Colours::Normal, "Number of records:"},
      {25, 1, Colours::Normal, version},
      {5, 59, Colours::Normal, "Sort="},
      {5, 64, Colours::Highlight, sort_count},
      {5, 66, Colours::Normal, " Array="},
      {5, 73, Colours::Highlight, array_size},
  };
  draw_texts(ui, texts);
  // Written as a number: a count too long for the rest of row 2 starts on the next row.
  set_highlight_colours(ui);
  ui.console.locate(2, 74);
  ui.console.write_number(static_cast<double>(s.next_record_number - 1));
  // Without a record count no data file is loaded (none chosen, or it could not be opened),
  // which the -1 above does not say in words: row 20, blank otherwise, does.
  if (s.next_record_number == 0) {
    std::string note = s.current_file_name.empty()
                           ? std::string("No data file is open")
                           : "Data file " + s.current_file_name + " is not open";
    note += ": 3) Get New File opens one";
    if (note.size() > 79) note.resize(79);
    set_normal_colours(ui);
    ui.console.write_at(20, 1 + static_cast<int>(79 - note.size()) / 2, note);
  }
  draw_repeated(ui, 23, 2, Colours::Frame, 0xDC, 79);
  draw_repeated(ui, 23, 1, Colours::Highlight, 0xDC, 1);
  draw_repeated(ui, 24, 1, Colours::Highlight, 0xDF, 79);

  for (const MenuItem& item : kMenuItems) {
    const ScreenText line[] = {
        {item.row, 29, Colours::Highlight, std::string_view(&item.digit, 1)},
        {item.row, 30, Colours::Normal, ")"},
        {item.row, 32, Colours::Normal, item.text},
        {item.row, 32, Colours::Highlight, item.text.substr(0, 1)},
    };
    draw_texts(ui, line);
  }
  set_normal_colours(ui);
  ui.console.show_cursor(false);
}

Next main_menu_entry(App& app, Next entry) {
  State& s = app.state;
  if (entry == Next::main_menu) {
    app.console.clear_screen();
    set_normal_colours(app);
    app.console.clear_screen();
  }
  s.reset_mode_flags();
  // A printout that a key or an error ended may have failed as a job: reported here, after it.
  app.printer.raise_pending_fault();
  complete_sheet_and_page(app.printer, app.state);
  app.close_all_files();
  s.search_result_flag = false;
  draw_main_menu(app, app.state);
  draw_printout_notices(app);
  if (entry == Next::search_menu) {
    if (const Next next = open_search_menu(app); next != Next::stay) return next;
  }
  for (;;)
    if (const Next next = dispatch(app, app.console.wait_key()); next != Next::stay) return next;
}

void main_error_handler(Ui ui, DataFile& data_file, int error_number, ErrorAfter after) {
  Console& con = ui.console;
  con.error_signal();
  con.write_repeated(25, 1, ' ', 79);
  con.write_repeated(25, 1, 0xDB, 79);
  con.delay(0.2);
  con.write_repeated(25, 1, ' ', 79);
  if (after == ErrorAfter::record_saved)
    con.write_at(25, 4,
                 "Record saved; count file not written: Error " + number_form(error_number) +
                     ". Press any key for menu");
  else
    con.write_at(25, 25, "Error " + number_form(error_number) + ". Press any key for menu");
  con.wait_key();
  data_file.close_all_files();
}

void toggle_screen_colours(DataFile& data_file, State& state) {
  State& s = state;
  // A number outside 0 to 8 (only a damaged setup file holds one) starts again at scheme 1.
  s.colour_scheme_number =
      s.colour_scheme_number >= 9 || s.colour_scheme_number < 0 ? 1 : s.colour_scheme_number + 1;
  const ColourScheme& scheme = kColourSchemes[s.colour_scheme_number - 1];
  s.normal_colours = scheme.normal;
  s.highlight_colours = scheme.highlight;
  s.frame_colours = scheme.frame;
  HistoryStep step(data_file, "colours");
  save_settings(data_file);
  step.commit();
}

}  // namespace recordia
