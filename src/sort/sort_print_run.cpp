// The sort-print run: a range of records printed in the order of the sort keys of one field,
// as standard labels, special labels, block or row-col listings, or return-address labels.
#include "sort/sort_print_run.h"

#include <optional>

#include "core/colours.h"
#include "platform/conversions.h"
#include "print/print_commands.h"
#include "print/print_runs.h"
#include "printers/job_description.h"
#include "sort/block_entry.h"
#include "sort/listing_style_screen.h"
#include "sort/load_and_sort.h"
#include "sort/record_range_prompts.h"
#include "sort/row_col_listing.h"
#include "sort/sort_field_screen.h"
#include "sort/sort_print_label_per_setup.h"

namespace recordia {

namespace {

constexpr int kBlocksPerPage = 8;
constexpr int kBlockPageAdvance = 10;
constexpr int kPageLines = 66;

// Prints the working record, read as the record number, in the run's layout.
void print_sorted_record(App& app, SortPrintMode mode, const std::optional<RowColListing>& row_col,
                         double number, int& blocks_on_page) {
  switch (mode) {
    case SortPrintMode::special_labels:
      return print_sort_special_label(app.printer, app.state);
    case SortPrintMode::standard_labels:
      return print_standard_label(app.printer, app.state);
    case SortPrintMode::listing:
      if (row_col) return print_row_col_row(app.printer, app.state, *row_col);
      print_block_entry(app.printer, app.state, number);
      if (++blocks_on_page == kBlocksPerPage) {
        app.printer.advance_lines(kBlockPageAdvance);
        app.printer.flush();
        blocks_on_page = 0;
      }
      return;
    case SortPrintMode::return_address_labels:
      return print_special_label(app.printer, app.state);  // by the RA label type
  }
}

}  // namespace

Next sort_print_run(App& app, SortPrintMode mode) {
  State& s = app.state;
  Console& con = app.console;
  const int k = choose_sort_field(app, app.state);
  if (k == 0) return Next::main_menu;
  std::optional<RowColListing> row_col;
  if (mode == SortPrintMode::listing) {
    const std::optional<ListingStyle> style = choose_listing_style(app, app.state);
    if (!style) return Next::main_menu;
    row_col = style->row_col;
  }
  const std::optional<RecordRange> asked = ask_record_range(app, app.state);
  if (!asked) return Next::main_menu;
  const RecordRange range = *asked;

  const bool listing = mode == SortPrintMode::listing;
  Printout printout(app.printer,
                    {s.current_file_name, listing ? PrintoutKind::Listing : PrintoutKind::Labels});
  if (row_col) {
    if (!printer_ready_prompt(app, "Set printer to 15 or 17 cpi & press a key"))
      return Next::main_menu;
    // A PDF destination prints the listing as the printer so set would: condensed.
    app.printer.mark_set_condensed();
    app.printer.set_line_width(255);
    print_row_col_header(app, app.printer, app.state, *row_col);
  } else {
    if (!printer_ready_prompt(app, "Make printer ready then press any key")) return Next::main_menu;
  }

  const long last_loaded = load_and_sort(app, app.data_file, app.state, k, range.first, range.last);

  app.data_file.records.open(s.current_file_name);
  blank(app, 12, 1, 79);
  con.write_repeated(12, 33, 0xDB, 17);
  con.delay(0.2);
  blank(app, 12, 33, 17);
  con.write_at(12, 24, "LOADING SORTED FILE AND PRINTING...");
  con.write_at(25, 25, "Press any key to stop printing");
  int blocks_on_page = 0;
  // Only the entries this run loaded are printed; a file shorter than its record count
  // leaves the rest of the range out rather than printing entries of an earlier run.
  for (long i = range.first; i <= last_loaded; ++i) {
    if (stop_test(app)) {
      app.data_file.records.close();
      blank(app, 25, 1, 79);
      return Next::main_menu;
    }
    const double number = s.record_number_array[static_cast<std::size_t>(i)];
    // Records in key order lie anywhere in the file: the next one is fetched while this one
    // prints.
    if (i < last_loaded)
      app.data_file.records.prefetch(
          whole_number(s.record_number_array[static_cast<std::size_t>(i + 1)]));
    if (!app.data_file.records.read(whole_number(number))) break;
    app.data_file.records.fill_working_record(s.working_fields);
    print_sorted_record(app, mode, row_col, number, blocks_on_page);
  }
  app.data_file.records.close();

  if (listing) {
    const int used = row_col ? s.listing_line_count : kBlockEntryLines * blocks_on_page;
    app.printer.advance_lines(kPageLines - used);
  }
  printout.finish();
  return Next::main_menu;
}

}  // namespace recordia
