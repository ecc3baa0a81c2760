// The exact-record prompt of "Get exact record #".
#pragma once

#include "shell/core/app.h"

namespace recordia {

// "Enter record number to search for:"; shows that record, or beeps and goes to the main
// menu for a number outside 1 to the record count.
[[noreturn]] void exact_record_prompt(App& app);

}  // namespace recordia
