// The listing style screen of "Sort-print listing": block listing, or row-col listing with
// its two columns and title.
#pragma once

#include <optional>

#include "core/app.h"
#include "sort/row_col_listing.h"

namespace recordia {

// Asks for the listing style; for a row-col listing also the left and right column fields
// (keys 1 to 6) and the title. Returns nothing for a block listing, the row-col choices
// otherwise. Keys outside the choices beep; Esc jumps to the main-menu entry (ToMainMenu),
// except at the right column, where it goes back to the left column.
//
// REQUIRES: state.next_record_number (the record count) and state.sort_array_size, shown.
std::optional<RowColListing> choose_listing_style(App& app);

}  // namespace recordia
