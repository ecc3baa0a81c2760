// The listing style screen of "Sort-print listing": block listing, or row-col listing with
// its two columns and title.
#pragma once

#include <optional>

#include "core/app.h"
#include "sort/row_col_listing.h"

namespace recordia {

// The listing style chosen: the row-col choices, or none for a block listing.
struct ListingStyle {
  std::optional<RowColListing> row_col;
};

// Asks for the listing style; for a row-col listing also the left and right column fields
// (keys 1 to 6) and the title. Returns the style; none after Esc (the run ends at the
// main-menu entry), except Esc at the right column, which goes back to the left column. Keys
// outside the choices beep.
//
// Reads: state.next_record_number (the record count) and state.sort_array_size, shown.
std::optional<ListingStyle> choose_listing_style(Ui ui, const State& state);

}  // namespace recordia
