// The all-fields menu of the in-string search: the found-record action, its direction and
// the replace hints; it records the choice in the mode flags and starts the search.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// What the all-fields menu is opened for: a choice of action, or only the sight of it on the
// way to the exact-record prompt.
enum class AllFieldsMenuUse { choose_action, exact_record };

// The all-fields menu on the search screen (already drawn). For an exact record it only draws
// itself and goes on to the exact-record prompt, with the record shown for Scan/Edit; else the
// in-string search runs with the action chosen.
//
// CHANGES: state.backward_search_flag (1 for B, 0 for the other choices).
// Returns what comes next: the main-menu entry, after Esc or the search.
Next all_fields_menu(App& app, AllFieldsMenuUse use);

}  // namespace recordia
