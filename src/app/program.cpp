#include "app/program.h"

#include "app/data_file_prompt.h"
#include "app/main_menu.h"
#include "platform/conversions.h"
#include "platform/jumps.h"
#include "platform/printer_wait.h"
#include "version.h"

namespace recordia {

void start_up(App& app) {
  State& s = app.state;
  app.console.set_colour(15, 0);
  app.console.clear_screen();
  s.sort_character_count = 5;
  s.sort_array_size = 10000;
  s.create_sort_arrays();
  s.normal_colours = {7, 0};
  s.highlight_colours = {15, 0};
  s.frame_colours = {15, 0};
  s.single_rule = std::string(79, '\xC4');
  s.today_code = date_code(app.console.terminal().today());
  s.label_border_character = 205;
  s.name_box_top = "\xDA" + std::string(6, '\xC4') + "\xBF";
  s.dashed_rule = std::string(79, '-');
  s.version_text = kVersionText;
  // The tail without its leading blanks, in upper case.
  const std::size_t first = app.command_line_tail.find_first_not_of(' ');
  const std::string tail =
      first == std::string::npos ? std::string() : upper_case(app.command_line_tail.substr(first));
  if (!tail.empty()) {
    open_data_file(app, tail);
  } else {
    ask_for_data_file(app);
  }
}

void run_program(App& app, bool start_up_first) {
  // A printout that waits for a print server ends on a key, as the print runs promise.
  const PrinterWaitStop key_stops_waits([&app] { return !app.console.poll_key().empty(); });
  Next entry = Next::main_menu;
  bool started = !start_up_first;
  for (;;) {
    try {
      if (!started) {
        started = true;
        start_up(app);
      }
      entry = main_menu_entry(app, entry);
      if (entry != Next::main_menu_second_entry && entry != Next::search_menu)
        entry = Next::main_menu;
    } catch (const CountNotWritten& error) {
      entry = Next::main_menu;
      try {
        main_error_handler(app, app.data_file, error.number, ErrorAfter::record_saved);
      } catch (const BasicError&) {
        // A failure while reporting a failure: the menu comes next all the same.
      }
    } catch (const BasicError& error) {
      entry = Next::main_menu;
      try {
        main_error_handler(app, app.data_file, error.number);
      } catch (const BasicError&) {
        // A failure while reporting a failure: the menu comes next all the same.
      }
    } catch (const QuitProgram&) {
      app.close_all_files();
      app.data_file.lock.reset();
      return;
    }
  }
}

}  // namespace recordia
