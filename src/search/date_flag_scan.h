// The date-flag scan: every record with a due date flag.
#pragma once

#include "core/app.h"
#include "search/scan_cursor.h"

namespace recordia {

// The date-flag scan: runs its passes until a record with a due date flag is found and returns
// its number with the working record filled, or 0 at the end of the file. May stop on a key
// (kScanStopped, the record file closed).
//
// Reads: state.today_code: the date the flags are due by.
// CHANGES: state.working_fields; state.search_result_flag (1 once a record is read).
long date_flag_find_next(Ui ui, DataFile& data_file, State& state, ScanCursor& cursor);

}  // namespace recordia
