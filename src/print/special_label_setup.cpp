#include "print/special_label_setup.h"

#include "shell/console/jumps.h"

namespace recordia {

void special_label_setup(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

void label_setup_summary(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

}  // namespace recordia
