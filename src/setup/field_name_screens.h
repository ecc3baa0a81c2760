// The field-name screens: the sub-set viewer, the preset choice and the user name entry.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// The "SELECT FIELD NAMES" screen (option 2 of the setup menu). Returns Next::stay on Esc
// (back to the setup menu); selecting or entering names (or Esc while entering them) returns
// Next::main_menu.
//
// Reads: state.field_name_preset_number, state.user_field_names, state.name_box_top.
// CHANGES: state.field_name_preset_number, state.user_field_names (the name entry) and what
// apply_field_name_preset changes; what save_settings changes.
Next select_field_names(App& app);

}  // namespace recordia
