// The exact-record prompt of "Get exact record #".
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// "Enter record number to search for:"; shows that record, or beeps for a number outside 1 to
// the record count. Returns what comes next: the main-menu entry (also after Esc).
//
// Reads: state.next_record_number (the record count).
// CHANGES: state.requested_record_number (the number typed; 0 again when it is refused).
Next exact_record_prompt(App& app);

}  // namespace recordia
