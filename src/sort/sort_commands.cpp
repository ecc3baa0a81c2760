/*
 * Each command gives the error signal and throws the jump to the main-menu entry, so none returns
 * to its caller.
 */
#include "sort/sort_commands.h"

#include "shell/console/jumps.h"

namespace recordia {

void set_sort_character_count(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

void sort_print_run(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

void listing_by_record_number(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

}  // namespace recordia
