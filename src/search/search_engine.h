// The ways into the search engine, as the search menus and the main menu start a search.
// Each opens the record file, runs its scan over the records and hands every found record to
// the found-record action; each returns what comes next (the main-menu entry), or raises
// BasicError for a failing record file.
#pragma once

#include "core/app.h"
#include "core/found_record_action.h"
#include "core/next.h"

namespace recordia {

// The in-string search: reads the search names under the all-fields menu (Esc: main menu),
// shows the status line and scans forward, or backward with the backward search flag. A search
// that rewrites records without asking first makes the safety copy of the data file; when that
// fails (BasicError), no record is touched.
//
// Each found record goes to the action.
//
// Reads: state.current_file_name; the command flags and state.backward_search_flag as the
// all-fields menu leaves them.
// CHANGES: what read_search_names and run_scan change.
Next start_in_string_search(App& app, FoundRecordAction action);

// The left-string search with the search name and left-string field already set; each found
// record goes to the action.
Next start_left_string_search(App& app, FoundRecordAction action);

// Shows record requested_record_number (above 0) on the record screen, and whatever record
// the record screen pages to after it.
//
// Reads: state.requested_record_number; state.current_file_name.
Next open_at_exact_record(App& app);

// The date-flag scan: "Searching ..." blinking on row 19, then every record with a due date
// flag.
//
// Reads: state.today_code.
Next run_date_flag_search(App& app);

}  // namespace recordia
