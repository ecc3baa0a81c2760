#include "record/add_record.h"

#include "shell/console/jumps.h"

namespace recordia {

void add_record(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

}  // namespace recordia
