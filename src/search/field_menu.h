// The field menu of the left-string search and its search name prompt.
#pragma once

#include "core/app.h"

namespace recordia {

// The field menu at the left of the search screen: the left-string field, then the search
// name and the left-string search. Returns on Esc, having blanked its box and drawn the frame
// again, for the left-to-right menu to be chosen afresh.
//
// CHANGES: state.left_string_field (1 to 6, or 0 for all fields); state.search_name (the name
// typed, upper-cased).
void field_menu(App& app);

}  // namespace recordia
