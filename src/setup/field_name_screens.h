// The field-name screens: the sub-set viewer, the preset choice and the user name entry.
#pragma once

#include "core/app.h"

namespace recordia {

// The "SELECT FIELD NAMES" screen (option 2 of the setup menu). Returns on Esc (back to the
// setup menu); selecting or entering names ends at the main-menu entry.
//
// REQUIRES: state.field_name_preset_number, state.user_field_names, state.name_box_top.
// CHANGES: state.field_name_preset_number, state.user_field_names (the name entry) and what
// apply_field_name_preset changes; what save_settings changes.
void select_field_names(App& app);

}  // namespace recordia
