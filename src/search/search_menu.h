// The Search / Get Record pop-up and the searches it starts.
#pragma once

#include "core/app.h"

namespace recordia {

// Draws the pop-up over the main menu and runs it. Returns only when Esc erased it (back to
// the main menu's key wait); every other way ends at the main-menu entry (ToMainMenu).
void open_search_menu(App& app);

}  // namespace recordia
