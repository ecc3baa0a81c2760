// The help boxes of the search pop-up and of the all-fields and left-to-right action menus.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// F1 in the search pop-up: after a key the main menu is drawn again (second entry) with the
// search pop-up open again: returns Next::search_menu.
Next search_help(Ui ui);

// F1 in the all-fields or left-to-right menu: shows the box over rows 17 to 25, waits for a
// key, blanks those rows and returns; the caller draws its frame and menu again.
void search_action_help(Ui ui);

}  // namespace recordia
