// The left-to-right menu of the left-string search: the found-record action, then the field
// menu and the search name.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// The left-to-right menu on the search screen, then the field menu and the search name.
//
// CHANGES: the eight action flags (the chosen one set, the others cleared); what field_menu
// changes.
// Returns what comes next: the main-menu entry, after Esc or the search.
Next left_to_right_menu(App& app);

}  // namespace recordia
