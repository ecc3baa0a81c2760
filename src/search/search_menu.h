// The Search / Get Record pop-up and the searches it starts.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// Draws the pop-up over the main menu and runs it. Returns Next::stay when Esc erased it (back
// to the main menu's key wait); every other way returns the main-menu entry (the second entry
// after the help).
Next open_search_menu(App& app);

}  // namespace recordia
