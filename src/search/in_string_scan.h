// The in-string scan: every record whose fields hold the search names, forward or backward,
// with the special commands and the unverified replacement applied on the way.
#pragma once

#include "core/app.h"
#include "search/scan_cursor.h"

namespace recordia {

// Sets up the finder of an in-string scan, forward or backward, for the search in the
// state: none for the empty-record search or a special command; the search part (exact letters) for
// an unverified replace; otherwise the search name with letter case folded.
void prepare_in_string_scan(const State& state, ScanCursor& cursor);

// The in-string scan: runs its passes until a record is found and returns its number with the
// working record filled, or returns 0 at the end of the file. It applies the special commands
// and the unverified replacement to the records it passes, and may stop on a key
// (kScanStopped, the record file closed).
//
// Reads: state.requested_record_number: above 0, that record is read and returned untested.
// Reads: state.backward_search_flag, state.backward_search_position: a backward scan and
// where it stands.
// Reads: state.search_name and second to fourth_search_name; state.search_part,
// state.replace_part, state.replace_mode_flag, state.replace_verify_flag;
// state.account_command_flag, state.rotate_command_flag, state.uppercase_command_flag.
// CHANGES: state.working_fields; state.found_record_number; state.search_result_flag (1 once
// a record is read); state.backward_search_position (down past every record passed backward, to 0
// when none before holds the first search name); the records that the commands and the unverified
// replacement write.
long in_string_find_next(Ui ui, DataFile& data_file, State& state, ScanCursor& cursor);

}  // namespace recordia
