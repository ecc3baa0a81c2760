// The search screen: the common background of the all-fields and left-to-right menus, with
// the record count at the top and the frame the menus stand in.
#pragma once

#include "core/app.h"

namespace recordia {

// Clears the screen, writes "Total Records=" with the record count on row 1 and draws the frame.
// Reads: state.next_record_number (the record count).
void draw_search_screen(Ui ui, const State& state);

// The frame alone (rows 5 to 16), drawn again whenever a menu comes back to the screen.
void draw_search_frame(Ui ui);

}  // namespace recordia
