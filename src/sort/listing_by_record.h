// "Print listing by rec.": a listing of records in record-number order.
#pragma once

#include "core/app.h"

namespace recordia {

// "7) Print listing by rec.". Ends at the main-menu entry.
// REQUIRES: state.current_file_name. CHANGES: state.working_fields (each record printed).
[[noreturn]] void listing_by_record_number(App& app);

}  // namespace recordia
