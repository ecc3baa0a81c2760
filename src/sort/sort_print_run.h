// A sort-print run: the records sorted by one field and printed as labels or a listing.
#pragma once

#include "shell/core/app.h"

namespace recordia {

// A sort-print run with the sort-print mode and RA label type the search menu has set.
// Ends at the main-menu entry.
[[noreturn]] void sort_print_run(App& app);

}  // namespace recordia
