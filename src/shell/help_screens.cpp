#include "shell/help_screens.h"

#include "shell/console/jumps.h"

namespace recordia {

void main_menu_help(App& app) { app.console.error_signal(); }
void search_help(App& app) { app.console.error_signal(); }
void search_action_help(App& app) { app.console.error_signal(); }

}  // namespace recordia
