// The help boxes of the main menu, the search pop-up and the search action menus.
#pragma once

#include "shell/app.h"

namespace recordia {

// F1 on the main menu. PgDn shows the licence and disclaimer page, Shift-F1 the label setup summary, any
// other key closes the help; every way ends at the main-menu entry (ToMainMenu).
void main_menu_help(App& app);

// F1 in the search pop-up: after a key the main menu is drawn again (second entry) with the
// search pop-up open again. Raises ToMainMenu.
void search_help(App& app);

// F1 in the all-fields or left-to-right menu: shows the box over rows 17 to 25, waits for a
// key, blanks those rows and returns; the caller draws its frame and menu again.
void search_action_help(App& app);

}  // namespace recordia
