#include "record/show_found_record.h"

#include "shell/console/jumps.h"

namespace recordia {

FoundRecordChoice show_found_record(App& app) {
  app.console.error_signal();
  throw ToMainMenu{};
}

}  // namespace recordia
