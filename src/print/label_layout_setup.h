// The special label setup screens.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// Screens A to E: colour or no colour, the return-address colour (after "Y"), the lines to
// print and to skip, the choice of line and the colour, character type and tab of each label
// line. Saves settings after Y or N, after a colour key, at the end of the lines screen, after
// each single line and at the end of the full pass. Esc at a key wait of screen A or a line
// input ends the setup; Esc on screen B goes back to screen A. Returns what comes next: the
// main-menu entry. Raises BasicError when the setup file cannot be written.
//
// CHANGES: state.colour_printing_flag, state.return_address_colour, state.lines_to_print,
// state.lines_to_skip, state.special_label_length, state.line_colour, state.line_type,
// state.line_tab; what save_settings changes.
Next special_label_setup(App& app);

}  // namespace recordia
