// "Print listing by rec.": a listing of records in record-number order.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// "7) Print listing by rec.". Returns what comes next: the main-menu entry.
// Reads: state.current_file_name. CHANGES: state.working_fields (each record printed).
Next listing_by_record_number(App& app);

}  // namespace recordia
