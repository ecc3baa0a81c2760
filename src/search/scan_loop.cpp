// The loop of a running search: find the next record, hand it to its action, go on.
#include "search/scan_loop.h"

#include <optional>

#include "print/print_commands.h"
#include "printers/job_description.h"
#include "search/date_flag_scan.h"
#include "search/end_of_scan.h"
#include "search/found_record_dispatch.h"
#include "search/in_string_scan.h"
#include "search/left_string_scan.h"
#include "search/scan_cursor.h"

namespace recordia {

void open_record_file_for_scan(DataFile& data_file, State& state, ScanKind kind) {
  State& s = state;
  data_file.records.open(s.current_file_name);
  if (kind == ScanKind::InString && s.backward_search_flag)
    s.backward_search_position = s.record_count();
}

bool stop_scan_on_key(Ui ui, DataFile& data_file) {
  if (!ui.console.key_pressed_cheap()) return false;
  data_file.records.close();
  return true;
}

namespace {

long find_next(App& app, ScanCursor& cursor) {
  // Paging by record number reads the requested record whatever scan was running.
  if (app.state.requested_record_number > 0)
    return in_string_find_next(app, app.data_file, app.state, cursor);
  switch (cursor.kind) {
    case ScanKind::LeftString:
      return left_string_find_next(app.data_file, app.state, cursor);
    case ScanKind::DateFlag:
      return date_flag_find_next(app, app.data_file, app.state, cursor);
    case ScanKind::InString:
      break;
  }
  return in_string_find_next(app, app.data_file, app.state, cursor);
}

}  // namespace

Next run_scan(App& app, ScanKind kind, FoundRecordAction action) {
  ScanCursor cursor(kind);
  if (kind == ScanKind::InString) prepare_in_string_scan(app.state, cursor);
  // A search that prints its records is one printout, from the first record to the end of the
  // file or the key that stops it. One that shows them leaves each print command its own.
  std::optional<Printout> printout;
  if (prints_found_records(action)) {
    const PrintoutKind what =
        action == FoundRecordAction::inserts ? PrintoutKind::EnvelopeInserts : PrintoutKind::Labels;
    printout.emplace(app.printer, JobDescription{app.state.current_file_name, what});
  }
  for (;;) {
    const long found = find_next(app, cursor);
    if (found == kScanStopped) return Next::main_menu;
    if (found == 0) {
      if (printout) printout->finish();
      return end_of_scan(app, app.data_file, app.state, kind);
    }
    if (const Next next = dispatch_found_record(app, cursor, found, action);
        next != Next::continue_search)
      return next;
  }
}

}  // namespace recordia
