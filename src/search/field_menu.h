// The field menu of the left-string search and its search name prompt.
#pragma once

#include "core/app.h"
#include "core/found_record_action.h"
#include "core/next.h"

namespace recordia {

// The field menu at the left of the search screen: the left-string field, then the search
// name and the left-string search, and returns what comes next (the main-menu entry, also
// after Esc at the search name). Esc in the menu blanks its box, draws the frame again and
// returns Next::stay, for the left-to-right menu to be chosen afresh.
//
// CHANGES: state.left_string_field (1 to 6, or 0 for all fields); state.search_name (the name
// typed, upper-cased).
Next field_menu(App& app, FoundRecordAction action);

}  // namespace recordia
