// "Print listing by rec.": block entries of the records from a first record number on, in
// record-number order, nine to a page.
#include "sort/listing_by_record.h"

#include <algorithm>
#include <string>

#include "core/colours.h"
#include "core/line_input.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "print/print_runs.h"
#include "printers/job_description.h"
#include "sort/block_entry.h"

namespace recordia {

namespace {

constexpr int kBlocksPerPage = 9;
constexpr int kPageAdvance = 3;
constexpr int kPageLines = 66;
constexpr long kBeyondAnyFile = 1000000000000L;

struct ListingRange {
  long first = 0;  // 0 or 1: from record 1
  long last = 0;   // 0: to the end of the file
};

// Asks for the two numbers until P is pressed; none after Esc.
std::optional<ListingRange> ask_listing_range(Ui ui) {
  Console& con = ui.console;
  for (;;) {
    con.clear_screen();
    con.write_at(1, 1, "Enter starting record number: ");
    const std::optional<std::string> first_text = line_input(ui);
    if (!first_text) return std::nullopt;
    const double first = numeric_value(*first_text);
    con.write_at(3, 1, "Enter ending record number or [ENTER] only for end of file: ");
    const std::optional<std::string> last_text = line_input(ui);
    if (!last_text) return std::nullopt;
    const double last = numeric_value(*last_text);
    con.write_at(5, 1, "Press [P] to start printing or [ESC] to cancel printing.");
    const std::string key = upper_case(con.wait_key());
    if (key == std::string(1, kEsc)) return std::nullopt;
    if (key == "P") {
      // A number past any possible file only has to read past its end.
      return ListingRange{std::min(whole_number(first), kBeyondAnyFile), whole_number(last)};
    }
  }
}

}  // namespace

Next listing_by_record_number(App& app) {
  State& s = app.state;
  Console& con = app.console;
  const std::optional<ListingRange> asked = ask_listing_range(app);
  if (!asked) return Next::main_menu;
  ListingRange range = *asked;
  con.clear_screen();
  con.write_at(12, 25, "Printing file by record number...");
  con.write_at(25, 30, "Press any key to stop");
  RecordFile& file = app.data_file.records;
  file.open(s.current_file_name);
  Printout printout(app.printer, {s.current_file_name, PrintoutKind::Listing});
  int blocks_on_page = 0;
  for (;;) {
    if (stop_test(app)) {
      file.close();
      return Next::main_menu;
    }
    bool read = false;
    if (range.first > 1) {
      read = file.read(range.first);
      range.first = 0;
    } else {
      read = file.read_next();
    }
    const long r = file.record_just_read();
    if (!read || (range.last > 0 && r == range.last + 1)) break;
    file.fill_working_record(s.working_fields);
    print_block_entry(app.printer, app.state, static_cast<double>(r));
    if (++blocks_on_page == kBlocksPerPage) {
      app.printer.advance_lines(kPageAdvance);
      app.printer.flush();
      blocks_on_page = 0;
    }
  }
  file.close();
  app.printer.advance_lines(kPageLines - kBlockEntryLines * blocks_on_page);
  printout.finish();
  return Next::main_menu;
}

}  // namespace recordia
