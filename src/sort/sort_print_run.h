// A sort-print run: the records sorted by one field and printed as labels or a listing.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// What a sort-print run prints for each record, in sorted order.
enum class SortPrintMode {
  special_labels,
  standard_labels,
  listing,
  return_address_labels,  // of the kind ra_label_type names
};

// A sort-print run that prints each record as mode says (return-address labels of the RA label
// type the state holds).
// Returns what comes next: the main-menu entry (also after Esc at any of its screens).
//
// Reads: state.ra_label_type (return-address labels);
// state.current_file_name;
// state.sort_array_size and state.sort_character_count; what the layouts read.
// CHANGES: state.listing_line_count;
// the sort arrays; state.working_fields (each record printed).
Next sort_print_run(App& app, SortPrintMode mode);

}  // namespace recordia
