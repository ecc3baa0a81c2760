#include "record/company_lines.h"

#include "shell/console/jumps.h"

namespace recordia {

void company_line_screens(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

}  // namespace recordia
