// The label/field setup menu (main menu keys 4, L). Returns what comes next: the main-menu
// entry, after Esc or a command that ends there.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

Next setup_menu(App& app);

}  // namespace recordia
