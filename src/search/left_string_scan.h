// The left-string scan: every record with a field that begins with the search name.
#pragma once

#include "core/app.h"
#include "search/scan_cursor.h"

namespace recordia {

// The left-string scan: runs its passes until a record is found and returns its number with
// the working record filled, or 0 at the end of the file.
//
// REQUIRES: state.left_string_field is 1 to 6, or 0 for any field.
// Reads: state.search_name; state.left_string_field.
// CHANGES: state.working_fields; state.search_result_flag (1 once a record is read).
long left_string_find_next(DataFile& data_file, State& state, ScanCursor& cursor);

}  // namespace recordia
