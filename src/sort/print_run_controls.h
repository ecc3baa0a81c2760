// What the sorted runs and listings share around their printing: the printer-ready prompt
// before a run and the stop test before each record.
#pragma once

#include <string_view>

#include "shell/app.h"

namespace recordia {

// Writes text blinking at (15, 20) and waits for one key: Esc jumps to the main-menu entry
// (ToMainMenu), any other key returns. Leaves the normal colours set.
void wait_for_printer_ready(App& app, std::string_view text);

// True when a key was pressed since the last look; the key is used up.
bool stop_requested(App& app);

// Sets the normal colours with a blinking foreground.
void set_blinking_colours(App& app);

}  // namespace recordia
