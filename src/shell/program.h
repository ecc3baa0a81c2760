// Start-up and the program loop.
#pragma once

#include "shell/core/app.h"

namespace recordia {

// Start-up: the screen, the default settings and sort arrays, the constant texts, then the
// data file named by the command-line tail (or the file-name prompt). Raises the jumps of
// the commands it runs (ToMainMenu, BasicError).
void start_up(App& app);

// Runs the program until Quit: start-up (unless start_up_first is false, which goes on at the
// main-menu entry), then main-menu entries, with the main error handler for every BasicError.
// Returns on Quit; ScriptEnded (tests) passes through.
void run_program(App& app, bool start_up_first = true);

}  // namespace recordia
