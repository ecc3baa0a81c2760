#include "sort/row_col_listing.h"

#include "platform/conversions.h"

namespace recordia {

namespace {
constexpr int kRightColumn = 55;
constexpr int kFileColumn = 75;
constexpr int kDateColumn = 110;
constexpr int kHeaderLines = 5;
constexpr int kPageAdvance = 10;
}  // namespace

void print_row_col_header(Ui ui, PrinterPort& printer, State& state, const RowColListing& listing) {
  PrinterPort& p = printer;
  State& s = state;
  const double length = static_cast<double>(listing.title.size());
  const int title_column = static_cast<int>(whole_number(60 - length / 2));
  p.print_tab(title_column);
  p.print_field(listing.title);
  p.new_line();
  p.print_tab(title_column);
  p.print_text(std::string(listing.title.size(), '-'));
  p.new_line();
  p.print_field(s.field_captions[static_cast<std::size_t>(listing.left_field - 1)]);
  p.print_tab(kRightColumn);
  p.print_field(s.field_captions[static_cast<std::size_t>(listing.right_field - 1)]);
  p.print_tab(kFileColumn);
  p.print_field("RECORDIA-PRO (" + s.current_file_name + ")");
  p.print_tab(kDateColumn);
  p.print_text(ui.console.terminal().today());
  p.new_line();
  p.print_text(std::string(10, '-'));
  p.print_tab(kRightColumn);
  p.print_text(std::string(10, '-'));
  p.new_line();
  p.print_text(" ");
  p.new_line();
  p.flush();
  s.listing_line_count = kHeaderLines;
}

void print_row_col_row(PrinterPort& printer, State& state, const RowColListing& listing) {
  PrinterPort& p = printer;
  State& s = state;
  p.print_field(s.working_field(listing.left_field));
  p.print_tab(kRightColumn);
  p.print_field(s.working_field(listing.right_field));
  p.new_line();
  if (++s.listing_line_count == kRowColLinesPerPage) {
    p.advance_lines(kPageAdvance);
    s.listing_line_count = 0;
  }
  p.flush();
}

}  // namespace recordia
