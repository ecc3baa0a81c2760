// Add Record: the record screen in add mode. Ends at the main-menu entry (raises ToMainMenu).
#pragma once

#include "shell/core/app.h"

namespace recordia {

[[noreturn]] void add_record(App& app);

}  // namespace recordia
