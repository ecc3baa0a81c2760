// The all-fields menu of the in-string search: the found-record action, its direction and
// the replace hints; it records the choice in the mode flags and starts the search.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// The all-fields menu on the search screen (already drawn). With the exact record mode flag
// set it only draws itself and goes on to the exact-record prompt.
//
// REQUIRES: state.exact_record_mode_flag.
// CHANGES: state.exact_record_mode_flag (cleared); the eight action flags (the chosen one
// set, the others cleared); state.backward_search_flag (1 for B, 0 for the other choices).
// Returns what comes next: the main-menu entry, after Esc or the search.
Next all_fields_menu(App& app);

}  // namespace recordia
