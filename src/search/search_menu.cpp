#include "search/search_menu.h"

#include "shell/console/jumps.h"

namespace recordia {

void open_search_menu(App& app) { app.console.error_signal(); }

void start_date_flag_search(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

}  // namespace recordia
