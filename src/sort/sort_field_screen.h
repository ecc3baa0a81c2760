// The sort field screen, the first screen of every sort-print run, and its box, which the
// listing style screen draws too.
#pragma once

#include "core/app.h"

namespace recordia {

// Draws the box of rows 9 to 17 (frame and shadow) and leaves the normal colours set.
void draw_sort_box(Ui ui);

// Shows the record count and the six "Sort by left n characters at field # k" items and
// waits for a key: returns the field 1 to 6; other keys give the error signal. Esc returns 0
// (the run ends at the main-menu entry).
// Reads: state.next_record_number (the record count); state.sort_character_count.
int choose_sort_field(Ui ui, const State& state);

}  // namespace recordia
