// The main menu, the hub of the system, and its main error handler.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// The main-menu entry that `entry` names: Next::main_menu clears the screen first,
// Next::main_menu_second_entry does not, and Next::search_menu does not and then opens the
// search pop-up again. It resets the mode flags, completes partly printed sheets, closes all
// files, draws the menu and waits for and runs one command. Returns the entry that comes next
// (one of the three), which the program loop hands back.
//
// CHANGES: the mode flags and the input column limit (State::reset_mode_flags);
// state.search_result_flag (0); the sheet and insert-page counters (complete_sheet_and_page).
Next main_menu_entry(App& app, Next entry);

// Draws the main menu from the state (frame, items, file name, record count, sort settings);
// without a record count (no data file loaded) row 20 says that no data file is open.
void draw_main_menu(Ui ui, const State& state);

// What the failed operation had done before it failed, when the message must say so.
enum class ErrorAfter {
  nothing_said,
  record_saved,  // an append wrote its record; only the count file failed
};

// Reports a failed file or printer operation: error signal, line 25 flashes, "Error nn .
// Press any key for menu" (after a saved record "Record saved; count file not written: Error
// nn . Press any key for menu", so that it is not typed in again), one key, all files closed.
// The caller goes to the main-menu entry.
void main_error_handler(Ui ui, DataFile& data_file, int error_number,
                        ErrorAfter after = ErrorAfter::nothing_said);

// The nine colour schemes: {normal, highlight, frame}.
struct ColourScheme {
  ColourPair normal, highlight, frame;
};
extern const ColourScheme kColourSchemes[9];

// Toggle Screen Colors: the next scheme, then save settings.
// CHANGES: state.colour_scheme_number; state.normal_colours, state.highlight_colours,
// state.frame_colours; what save_settings changes.
void toggle_screen_colours(DataFile& data_file, State& state);

}  // namespace recordia
