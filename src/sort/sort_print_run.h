// A sort-print run: the records sorted by one field and printed as labels or a listing.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// A sort-print run with the sort-print mode and RA label type the search menu has set.
// Returns what comes next: the main-menu entry (also after Esc at any of its screens).
//
// Reads: state.sort_print_mode; state.ra_label_type (return-address labels);
// state.current_file_name;
// state.sort_array_size and state.sort_character_count; what the layouts read.
// CHANGES: state.listing_line_count;
// the sort arrays; state.working_fields (each record printed).
Next sort_print_run(App& app);

}  // namespace recordia
