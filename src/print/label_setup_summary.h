// The read-only label setup summary (Shift-F1 on the main menu).
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// The read-only " LABEL SETUP " summary (Shift-F1 on the main menu): shows the values, waits
// for one key and returns Next::main_menu. A line colour or type without a name shows the name
// shown for that line last time in this run (kept in the state).
//
// Reads: state.colour_printing_flag, state.lines_to_print, state.lines_to_skip,
// state.line_colour, state.line_type, state.line_tab.
// CHANGES: state.summary_colour_names, state.summary_type_names (the names shown).
Next label_setup_summary(App& app);

}  // namespace recordia
