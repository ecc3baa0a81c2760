// The label/field setup menu (main menu keys 4, L). Ends at the main-menu entry.
#pragma once

#include "core/app.h"

namespace recordia {

[[noreturn]] void setup_menu(App& app);

}  // namespace recordia
