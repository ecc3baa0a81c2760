// The Search / Get Record pop-up and the searches it starts, and the date-flag search.
#pragma once

#include "shell/core/app.h"

namespace recordia {

// Draws the pop-up over the main menu and runs it. Returns only when Esc erased it (back to
// the main menu's key wait); every other way ends at the main-menu entry (ToMainMenu).
void open_search_menu(App& app);

// Main menu keys 9 and D: the date-flag scan. Ends at the main-menu entry.
void start_date_flag_search(App& app);

}  // namespace recordia
