// The help of the main menu (F1) and the licence and disclaimer page behind it.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// F1 on the main menu. PgDn shows the licence and disclaimer page, Shift-F1 the label setup
// summary, any other key closes the help; every way ends at the main-menu entry (the second
// entry when the help only closed).
Next main_menu_help(App& app);

}  // namespace recordia
