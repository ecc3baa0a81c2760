// The loop of a running search: opens the record file, asks its scan for the next found
// record and hands it to the found-record action until the scan ends. "Continue search" is the
// next pass of the loop, so the stack stays flat however many records are shown.
#pragma once

#include "core/app.h"
#include "core/found_record_action.h"
#include "core/next.h"
#include "search/scan_cursor.h"

namespace recordia {

// Opens the record file of the current file name; for a backward in-string scan the backward
// search position becomes the record count. Raises BasicError.
//
// Reads: state.current_file_name; state.backward_search_flag.
// CHANGES: state.backward_search_position (a backward in-string scan only).
void open_record_file_for_scan(DataFile& data_file, State& state, ScanKind kind);

// The stop test between records: when a key was pressed (it is used up) the record file is
// closed and true returned: the search ends at the main-menu entry.
bool stop_scan_on_key(Ui ui, DataFile& data_file);

// Runs a scan over the open record file until it ends, and returns what comes next (the
// main-menu entry). A scan that prints its records is one printout.
//
// Reads: the search as the menus set it: state.requested_record_number (above 0: that
// record is read whatever the kind), the search names, parts and command flags of the scan
// kind (see its find_next). Each found record goes to the action (dispatch_found_record).
// CHANGES: what the passes and the dispatch change (working_fields, found_record_number,
// search_result_flag, displayed_record_number, backward_search_position, field_1_total).
Next run_scan(App& app, ScanKind kind, FoundRecordAction action);

}  // namespace recordia
