// Start-up and the program loop.
#pragma once

#include "core/app.h"

namespace recordia {

// Start-up: the screen, the default settings and sort arrays, the constant texts, then the
// data file named by the command-line tail (or the file-name prompt). The main-menu entry
// comes next in every case. Raises BasicError.
//
// CHANGES: state.sort_character_count, state.sort_array_size and the sort arrays; the three
// colour pairs; the constants made at start-up (today_code, version_text, single_rule,
// dashed_rule, name_box_top, label_border_character); what open_data_file changes.
void start_up(App& app);

// Runs the program until Quit: start-up (unless start_up_first is false, which goes on at the
// main-menu entry), then main-menu entries, with the main error handler for every BasicError.
// Returns on Quit; ScriptEnded (tests) passes through.
void run_program(App& app, bool start_up_first = true);

}  // namespace recordia
