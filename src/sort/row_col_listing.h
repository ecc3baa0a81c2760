// The row-col listing: two fields of every record side by side, under a header printed once.
//
//   header 1  tab c, title, NL           c = 60 - (title length) / 2, a half to the even
//   header 2  tab c, one hyphen per title character, NL
//   header 3  left caption, tab 55, right caption, tab 75, "RECORDIA-PRO (", file name, ")",
//             tab 110, today's date, NL
//   header 4  10 hyphens, tab 55, 10 hyphens, NL
//   header 5  blank, NL
//   row       left field, tab 55, right field, NL
// After 56 lines on a page (the first: 5 header lines and 51 rows) the paper advances 10.
// The listing sends no pitch code: the user sets 15 or 17 characters per inch.
#pragma once

#include <string>

#include "core/app.h"

namespace recordia {

constexpr int kRowColLinesPerPage = 56;

struct RowColListing {
  int left_field = 1;   // 1 to 6
  int right_field = 1;  // 1 to 6
  std::string title;
};

// Prints the header and sets the listing line count to 5. Flushes the printer.
// Reads: state.current_file_name; state.field_captions (the two column headings).
// CHANGES: state.listing_line_count.
void print_row_col_header(Ui ui, PrinterPort& printer, State& state, const RowColListing& listing);

// Prints the row of the working record and counts it in the listing line count, advancing
// 10 lines when a page is full. Flushes the printer.
// Reads: state.working_fields. reads and changes: state.listing_line_count.
void print_row_col_row(PrinterPort& printer, State& state, const RowColListing& listing);

}  // namespace recordia
