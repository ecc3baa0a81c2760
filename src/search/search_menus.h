// The menus behind the Search / Get Record pop-up, each drawn on the search screen: the
// all-fields menu of the in-string search, the left-to-right menu and the field menu of the
// left-string search, and the exact-record prompt. Each records the user's choices in the
// mode flags and starts a search; none returns (each ends at the main-menu entry).
#pragma once

#include "shell/core/app.h"

namespace recordia {

// The all-fields menu on the search screen (already drawn). With the exact record mode flag
// set it only draws itself and goes on to the exact-record prompt.
[[noreturn]] void all_fields_menu(App& app);

// The left-to-right menu on the search screen, then the field menu and the search name.
[[noreturn]] void left_to_right_menu(App& app);

// The field menu at the left of the search screen: the left-string field, then the search
// name and the left-string search. Returns on Esc, having blanked its box and drawn the frame
// again, for the left-to-right menu to be chosen afresh.
void field_menu(App& app);

// "Enter record number to search for:"; shows that record, or beeps and goes to the main
// menu for a number outside 1 to the record count.
[[noreturn]] void exact_record_prompt(App& app);

}  // namespace recordia
