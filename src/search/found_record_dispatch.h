// The found-record dispatch: what a scan does with each record it finds.
#pragma once

#include "core/app.h"
#include "core/found_record_action.h"
#include "core/next.h"
#include "search/scan_cursor.h"

namespace recordia {

// Hands a found record to the found-record action (the one the action menus chose): shows it (and
// applies the replacement the user asks for), prints it, or adds it to the total. Returns
// Next::continue_search for the scan to go on (after paging too: the scan reads the requested
// record next), or Next::main_menu when a key after a printed record ends the search or the record
// screen ends the command.
//
// Reads: state.working_fields: the found record; state.backward_search_flag;
// state.current_file_name (the record file is opened again after the record screen). CHANGES:
// state.displayed_record_number (the record); state.backward_search_position (down one in a
// backward scan); state.field_1_total (the total action); what the record screen changes.
Next dispatch_found_record(App& app, ScanCursor& cursor, long record, FoundRecordAction action);

}  // namespace recordia
