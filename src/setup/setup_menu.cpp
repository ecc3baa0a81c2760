#include "setup/setup_menu.h"

#include "shell/console/jumps.h"

namespace recordia {

void setup_menu(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

}  // namespace recordia
