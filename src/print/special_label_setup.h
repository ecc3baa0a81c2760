// The special label setup screens and the label setup summary.
#pragma once

#include "shell/app.h"

namespace recordia {

// Screens A to E (colour, return-address colour, lines to print and skip, line choice, line
// settings), saving settings at each save point. Ends at the main-menu entry.
void special_label_setup(App& app);

// The read-only " LABEL SETUP " summary (Shift-F1 on the main menu). Ends at the main-menu
// entry after one key.
void label_setup_summary(App& app);

}  // namespace recordia
