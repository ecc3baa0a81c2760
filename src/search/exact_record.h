// The exact-record prompt of "Get exact record #".
#pragma once

#include "core/app.h"

namespace recordia {

// "Enter record number to search for:"; shows that record, or beeps and goes to the main
// menu for a number outside 1 to the record count.
//
// REQUIRES: state.next_record_number (the record count).
// CHANGES: state.requested_record_number (the number typed; 0 again when it is refused).
[[noreturn]] void exact_record_prompt(App& app);

}  // namespace recordia
