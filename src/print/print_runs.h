// What the long print runs share: the stop test between records and the printer-ready
// prompt before a run.
#pragma once

#include <string_view>

#include "core/app.h"

namespace recordia {

// Looks at the keyboard once without waiting. A waiting key is used up and means the run
// stops (true).
bool stop_test(Ui ui);

// Writes text blinking (normal foreground + 16 on the normal background) at (15, 20), sets the
// normal colours and waits for one key. Returns true for any key but Esc: the run starts;
// false for Esc: the run ends at the main-menu entry.
bool printer_ready_prompt(Ui ui, std::string_view text);

}  // namespace recordia
