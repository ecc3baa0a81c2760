// Sorting and listings as the menus start them.
#pragma once

#include "shell/core/app.h"

namespace recordia {

// "Character # for Sort" (main menu keys 6, C). Ends at the main-menu entry.
[[noreturn]] void set_sort_character_count(App& app);

// A sort-print run with the sort-print mode and RA label type the search menu has set.
// Ends at the main-menu entry.
[[noreturn]] void sort_print_run(App& app);

// "7) Print listing by rec.". Ends at the main-menu entry.
[[noreturn]] void listing_by_record_number(App& app);

}  // namespace recordia
