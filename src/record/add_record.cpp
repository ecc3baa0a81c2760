#include "record/add_record.h"

#include <optional>
#include <string>

#include "core/colours.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "record/duplicate_notice.h"
#include "record/edit_pass.h"
#include "record/print_legend.h"
#include "record/record_commands.h"
#include "record/record_screen.h"
#include "record/save_record.h"
#include "record/undo_key.h"

namespace recordia {

namespace {

// The states of the add flow; each step says which comes next.
enum class AddStep {
  NewRecord,    // empty working record, screen drawn, rows 14 to 25 blanked, then the pass
  EditPass,     // the edit pass from line 1
  CommandWait,  // the add-mode command wait from its first step
  KeyWait,      // the command wait's keys only, nothing redrawn
  Done,         // the command is over: the main-menu entry
};

void draw_add_mode_legend(App& app) {
  const State& s = app.state;
  Console& con = app.console;
  if (s.record_added_flag) {
    draw_repeated(app, 24, 1, Colours::Highlight, 0xDB, 15);
    con.delay(0.3);
    con.write_repeated(24, 1, ' ', 15);
  }
  const ScreenText texts[] = {
      {18, 1, Colours::Normal, "[ESC] Goto Menu"},
      {20, 1, Colours::Normal, "[S] Save Record"},
      {22, 1, Colours::Normal, "[E] Edit Record"},
      {24, 1, Colours::Normal, s.record_added_flag ? "[N] New  Record" : "[S] Save Record"},
  };
  draw_texts(app, texts);
  draw_print_legend(app);
  if (!s.record_added_flag) {
    con.set_colour(blinking(s.highlight_colours.foreground), s.normal_colours.background);
    con.write_at(24, 2, "S");
  }
  set_highlight_colours(app);
  con.write_at(22, 2, "E");
  con.write_at(18, 2, "ESC");
  if (s.record_added_flag) con.write_at(24, 2, "N");
  con.write_at(20, 2, "S");
  set_normal_colours(app);
}

// One key of the add-mode command wait. notice: set to the notice of a likely duplicate
// when S saved a record that has one.
AddStep add_mode_key(App& app, std::optional<std::string>& notice) {
  State& s = app.state;
  const std::string key = app.console.wait_key();
  const std::string upper = upper_case(key);
  if (key == std::string(1, kEsc)) return AddStep::Done;
  if (upper == "S") {
    // A failed save keeps the record on the screen for S to be tried again.
    if (!save_record_or_report(app, app.data_file, app.state)) return AddStep::KeyWait;
    notice = likely_duplicate_notice(app.data_file, app.state, s.next_record_number - 1);
    return AddStep::CommandWait;
  }
  if (upper == "N" && s.record_added_flag) {
    s.record_added_flag = false;
    return AddStep::NewRecord;
  }
  if (upper == "E") {
    draw_record_screen(app, app.state);
    return AddStep::EditPass;
  }
  if (is_extended(key, scan::kUp) || is_extended(key, scan::kDown)) {
    blank_rows_14_to_25(app);
    show_header_and_fields(app, app.state);
    return AddStep::EditPass;
  }
  if (is_extended(key, scan::kAltS) || is_extended(key, scan::kAltX)) {
    if (is_extended(key, scan::kAltS))
      swap_fields(app, app.state);
    else
      rotate_fields(app.state);
    draw_record_screen(app, app.state);
    return AddStep::EditPass;
  }
  if (is_extended(key, scan::kAltU)) {
    undo_last_step(app, app.data_file);
    return AddStep::Done;
  }
  if (upper == "P") {
    switch (print_command(app, app.printer, app.state)) {
      case PrintReturn::SavePrompt:  // the save prompt belongs to display mode
      case PrintReturn::DisplayWait:
      case PrintReturn::AddModeWait:
        return AddStep::KeyWait;
      case PrintReturn::MainMenu:
        return AddStep::Done;
    }
  }
  app.console.error_signal();
  return AddStep::KeyWait;
}

}  // namespace

Next add_record(App& app) {
  State& s = app.state;
  AddStep step = AddStep::NewRecord;
  std::optional<std::string> notice;
  for (;;) {
    switch (step) {
      case AddStep::NewRecord:
        for (std::string& field : s.working_fields) field.clear();
        s.add_mode_flag = true;
        s.record_added_flag = false;
        draw_record_screen(app, app.state);
        blank_rows_14_to_25(app);
        step = AddStep::EditPass;
        break;
      case AddStep::EditPass:
        step = edit_pass(app, app.state) ? AddStep::CommandWait : AddStep::Done;
        break;
      case AddStep::CommandWait:
        draw_add_mode_legend(app);
        // The notice stands on row 25 until the next edit pass blanks it.
        if (notice) app.console.write_at(25, 1, *notice);
        notice.reset();
        step = AddStep::KeyWait;
        break;
      case AddStep::KeyWait:
        step = add_mode_key(app, notice);
        break;
      case AddStep::Done:
        return Next::main_menu;
    }
  }
}

}  // namespace recordia
