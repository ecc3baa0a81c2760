#include "record/show_found_record.h"

#include <optional>

#include "core/colours.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "record/edit_pass.h"
#include "record/print_legend.h"
#include "record/record_commands.h"
#include "record/record_screen.h"
#include "record/save_record.h"
#include "record/two_key_wait.h"
#include "record/undo_key.h"

namespace recordia {

namespace {

constexpr int kDeleteKeySeconds = 2;

// The states of display mode; each step says which comes next.
enum class DisplayStep {
  ShowFound,      // draw the record screen, the legends, the replace question
  CommandLegend,  // the display command legend, then the key wait
  KeyWait,        // the display command wait, nothing redrawn
  EditPass,       // the edit pass from line 1, then the save prompt
  SavePrompt,     // the save prompt from its first step
  SaveKeyWait,    // the save prompt's keys only
  Save,           // the S command of the save prompt
};

// A step, or the end of display mode with what comes next for the scan.
struct Outcome {
  // Counts only while next is empty.
  DisplayStep step;
  std::optional<Next> next;
};

Outcome go(DisplayStep step) { return {step, std::nullopt}; }
// The step is a filler that run() does not read, since it looks at next first.
Outcome finish(Next next) { return {DisplayStep::ShowFound, next}; }

class DisplayMode {
 public:
  explicit DisplayMode(App& app) : app_(app), state_(app.state), con_(app.console) {}

  Next run() {
    DisplayStep step = DisplayStep::ShowFound;
    for (;;) {
      const Outcome outcome = run_step(step);
      if (outcome.next) {
        // save_record leaves the file open in display mode, so once a save has been made,
        // whichever step ends the loop, the file is closed here.
        if (opened_file_) app_.data_file.records.close();
        return *outcome.next;
      }
      step = outcome.step;
    }
  }

 private:
  Outcome run_step(DisplayStep step) {
    switch (step) {
      case DisplayStep::ShowFound:
        return show_found();
      case DisplayStep::CommandLegend:
        draw_command_legend();
        return go(DisplayStep::KeyWait);
      case DisplayStep::KeyWait:
        return display_key();
      case DisplayStep::EditPass:
        return edit_record();
      case DisplayStep::SavePrompt:
        draw_save_prompt();
        return go(DisplayStep::SaveKeyWait);
      case DisplayStep::SaveKeyWait:
        return save_prompt_key();
      case DisplayStep::Save:
        return save();
    }
    return go(DisplayStep::ShowFound);
  }

  // The edit pass; Esc in a line shows the record again, with the cursor hidden at (25, 1).
  Outcome edit_record() {
    if (edit_pass(app_, app_.state)) return go(DisplayStep::SavePrompt);
    con_.locate(25, 1);
    con_.show_cursor(false);
    return go(DisplayStep::ShowFound);
  }

  Outcome show_found() {
    draw_record_screen(app_, app_.state);
    draw_print_legend(app_);
    if (state_.replace_verify_flag) {
      con_.set_colour(blinking(state_.highlight_colours.foreground),
                      state_.highlight_colours.background);
      con_.write_at(16, 1, "Replace ? (Y/N)");
      set_normal_colours(app_);
      const std::string answer = upper_case(con_.wait_key());
      // Both answers go on with the search as SPACE does.
      if (answer == "Y") {
        show_searching();
        return finish(Next::replace_then_continue);
      }
      if (answer == "N") {
        show_searching();
        return finish(Next::continue_search);
      }
    }
    return go(DisplayStep::CommandLegend);
  }

  // "Searching..." blinking at (16, 1) while the scan goes on.
  void show_searching() {
    con_.set_colour(blinking(state_.highlight_colours.foreground),
                    state_.normal_colours.background);
    con_.write_at(16, 1, "Searching...");
    set_normal_colours(app_);
  }

  void draw_command_legend() {
    // Zero means that no record was requested by number. display_key accepts SPACE under the same
    // condition, so the two tests must stay alike.
    const bool searching = state_.requested_record_number == 0;
    const ScreenText texts[] = {
        {18, 1, Colours::Normal, "[ESC] Goto Menu"},
        {20, 1, Colours::Normal, "[DD]  Delete Record"},
        {22, 1, Colours::Normal, "[E]   Edit Record"},
    };
    draw_texts(app_, texts);
    if (searching) con_.write_at(24, 1, "[SPACE]  Search");
    // Drawn after the full texts because the key names replace the letters inside the brackets.
    const ScreenText keys[] = {
        {18, 2, Colours::Highlight, "ESC"},
        {20, 2, Colours::Highlight, "DD"},
        {22, 2, Colours::Highlight, "E"},
    };
    draw_texts(app_, keys);
    if (searching) con_.write_at(24, 2, "SPACE");
    set_normal_colours(app_);
  }

  Outcome display_key() {
    const std::string key = con_.wait_key();
    const std::string upper = upper_case(key);
    const long shown = state_.displayed_record_number;
    if (is_extended(key, scan::kPgUp)) {
      if (state_.requested_record_number > 0 && shown > 1) {
        app_.data_file.records.close();
        return finish(Next::page_to_record(shown - 1));
      }
    } else if (is_extended(key, scan::kPgDn)) {
      if (state_.requested_record_number > 0 && shown < state_.record_count()) {
        app_.data_file.records.close();
        return finish(Next::page_to_record(shown + 1));
      }
    } else if (key == std::string(1, kEsc)) {
      app_.data_file.records.close();
      return finish(Next::main_menu);
    } else if (key == " ") {
      if (state_.requested_record_number == 0) {
        show_searching();
        return finish(Next::continue_search);
      }
    } else if (upper == "E" || is_extended(key, scan::kUp) || is_extended(key, scan::kDown)) {
      app_.data_file.records.close();
      blank_rows_14_to_25(app_);
      return go(DisplayStep::EditPass);
    } else if (upper == "D") {
      return delete_record();
    } else if (is_extended(key, scan::kAltS) || is_extended(key, scan::kAltX)) {
      rearrange(key);
      return go(DisplayStep::ShowFound);
    } else if (is_extended(key, scan::kAltC)) {
      return finish(copy_displayed_record(app_, app_.data_file, app_.state));
    } else if (is_extended(key, scan::kAltU)) {
      return finish(undo_last_step(app_, app_.data_file));
    } else if (is_extended(key, scan::kF1)) {
      displayed_record_help(app_);
      return go(DisplayStep::KeyWait);
    } else if (upper == "P") {
      return after_print(print_command(app_, app_.printer, app_.state));
    }
    con_.error_signal();
    return go(DisplayStep::KeyWait);
  }

  void draw_save_prompt() {
    draw_print_legend(app_);
    const ScreenText texts[] = {
        {20, 1, Colours::Normal, "[S] Save Record"},
        {22, 1, Colours::Normal, "[E] Edit Record"},
    };
    draw_texts(app_, texts);
    con_.set_colour(blinking(state_.highlight_colours.foreground),
                    state_.highlight_colours.background);
    con_.write_at(20, 2, "S");
    set_highlight_colours(app_);
    con_.write_at(22, 2, "E");
    set_normal_colours(app_);
    state_.print_after_edit_flag = false;
  }

  Outcome save_prompt_key() {
    const std::string key = con_.wait_key();
    const std::string upper = upper_case(key);
    if (key == std::string(1, kEsc)) return finish(Next::main_menu);
    if (upper == "S") return go(DisplayStep::Save);
    if (upper == "E" || is_extended(key, scan::kUp) || is_extended(key, scan::kDown)) {
      blank_rows_14_to_25(app_);
      return go(DisplayStep::EditPass);
    }
    if (is_extended(key, scan::kAltS) || is_extended(key, scan::kAltX)) {
      rearrange(key);
      return go(DisplayStep::ShowFound);
    }
    if (upper == "P") {
      state_.print_after_edit_flag = true;
      return after_print(print_command(app_, app_.printer, app_.state));
    }
    con_.error_signal();
    return go(DisplayStep::SaveKeyWait);
  }

  Outcome save() {
    set_normal_colours(app_);
    blank_rows_22_to_25(app_);
    con_.write_at(22, 37, "Saving...");
    if (!save_record_or_report(app_, app_.data_file, app_.state)) {
      // Not saved: the change stays on the screen, and the save prompt asks again.
      con_.write_repeated(22, 37, ' ', 9);
      return go(DisplayStep::SavePrompt);
    }
    opened_file_ = true;
    return go(DisplayStep::ShowFound);
  }

  // D, then D within the time limit: the record is saved as six blank fields.
  Outcome delete_record() {
    std::optional<std::string> key = wait_second_key(app_, kDeleteKeySeconds);
    // No key in time gives the error signal and a key other than D does not, but both go to the
    // main menu with the record unchanged.
    if (!key) {
      con_.error_signal();
      return finish(Next::main_menu);
    }
    if (upper_case(*key) != "D") return finish(Next::main_menu);
    app_.data_file.records.close();
    // In display mode the save goes to the displayed record number, so the emptied record keeps
    // its place and the numbers of the others do not move.
    for (std::string& field : state_.working_fields) field.clear();
    return go(DisplayStep::Save);
  }

  void rearrange(const std::string& key) {
    if (is_extended(key, scan::kAltS))
      swap_fields(app_, app_.state);
    else
      rotate_fields(app_.state);
  }

  static Outcome after_print(PrintReturn where) {
    switch (where) {
      case PrintReturn::SavePrompt:
        return go(DisplayStep::SavePrompt);
      case PrintReturn::DisplayWait:
        return go(DisplayStep::KeyWait);
      case PrintReturn::MainMenu:
        return finish(Next::main_menu);
      case PrintReturn::AddModeWait:
        break;  // not reached in display mode
    }
    return go(DisplayStep::KeyWait);
  }

  App& app_;
  State& state_;
  Console& con_;
  // Set by the first save and not reset, as each DisplayMode serves a single run.
  bool opened_file_ = false;
};

}  // namespace

Next show_found_record(App& app) { return DisplayMode(app).run(); }

}  // namespace recordia
