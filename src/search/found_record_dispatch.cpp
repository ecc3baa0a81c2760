// The found-record dispatch: a found record is shown on the record screen, printed by the
// printer of the chosen action, or added to the total.
#include "search/found_record_dispatch.h"

#include "print/label_per_setup.h"
#include "print/print_commands.h"
#include "print/print_runs.h"
#include "record/show_found_record.h"
#include "search/replace.h"
#include "search/scan_cursor.h"
#include "search/totals.h"

namespace recordia {

namespace {

// Prints the working record with the printer of the action; false for Scan/Edit and Total.
bool print_for_action(App& app, FoundRecordAction action) {
  if (!prints_found_records(action)) return false;
  switch (action) {
    case FoundRecordAction::labels_6:
      print_standard_label(app.printer, app.state);
      break;
    case FoundRecordAction::labels_8:
      print_8lpi_label(app.printer, app.state);
      break;
    case FoundRecordAction::inserts:
      print_envelope_insert(app.printer, app.state);
      break;
    default:  // special labels, with the header of the RA label type or the RA action
      print_special_label(app.printer, app.state,
                          return_address_kind(action, app.state.ra_label_type));
      break;
  }
  return true;
}

}  // namespace

Next dispatch_found_record(App& app, ScanCursor&, long record, FoundRecordAction action) {
  State& s = app.state;
  s.displayed_record_number = record;
  if (s.backward_search_flag) --s.backward_search_position;
  if (action == FoundRecordAction::total) {
    s.field_1_total = add_to_field_1_total(s.field_1_total, s.working_field(1));
    return Next::continue_search;
  }
  if (print_for_action(app, action)) {
    // A print run stops after the record it has printed.
    if (stop_test(app)) {
      app.data_file.records.close();
      return Next::main_menu;
    }
    return Next::continue_search;
  }
  // Scan/Edit: the record screen may write records and close the file.
  const Next next = show_found_record(app);
  if (next == Next::main_menu) return next;
  if (!app.data_file.records.is_open()) app.data_file.records.open(s.current_file_name);
  if (next == Next::replace_then_continue) apply_replace_step(app.data_file, app.state);
  // Paging: the scan reads the record asked for next.
  if (next.kind == Next::Kind::page_to_record) s.requested_record_number = next.record;
  return Next::continue_search;
}

}  // namespace recordia
