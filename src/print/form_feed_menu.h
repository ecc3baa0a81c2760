// The form feed menu drawn over the main menu. Returns when Esc erases it (back to the main
// menu's key wait).
#pragma once

#include "shell/core/app.h"

namespace recordia {

void form_feed_menu(App& app);

}  // namespace recordia
