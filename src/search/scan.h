// The pieces of a running search: the three scans, the found-record dispatch, the end of scan
// and the loop that joins them. A scan is a loop; showing a found record returns the user's
// choice to it, and "continue search" is simply its next pass, so the stack stays flat however
// many records are shown.
#pragma once

#include "search/candidate_finder.h"
#include "shell/core/app.h"

namespace recordia {

enum class ScanKind { InString, LeftString, DateFlag };

// Where a scan stands between its passes.
struct ScanCursor {
  explicit ScanCursor(ScanKind kind_) : kind(kind_) {}
  ScanKind kind;
  long next_record = 1;  // forward scans: the record the next pass reads
  // The in-string scan skips records through the finder when its search allows it.
  bool use_finder = false;
  CandidateFinder finder;
};

// Opens the record file of the current file name; for a backward in-string scan the backward
// search position becomes the record count. Raises BasicError.
void open_record_file_for_scan(App& app, ScanKind kind);

// The stop test between records: when a key was pressed (it is used up) the record file is
// closed and the search ends at the main-menu entry.
void stop_scan_on_key(App& app);

// Sets up the finder of an in-string scan for the search in the state.
void prepare_in_string_scan(const State& state, ScanCursor& cursor);

// Each scan runs its passes until a record is found and returns its number with the working
// record filled, or returns 0 at the end of the file. They apply the special commands and the
// unverified replacement to the records they pass, and may stop on a key (ToMainMenu).
long in_string_find_next(App& app, ScanCursor& cursor);
long left_string_find_next(App& app, ScanCursor& cursor);
long date_flag_find_next(App& app, ScanCursor& cursor);

// Hands a found record to the found-record action: shows it (and applies the replacement the
// user asks for), prints it, or adds it to the total. Returns for the scan to go on; a key
// after a printed record ends the search at the main-menu entry.
void dispatch_found_record(App& app, ScanCursor& cursor, long record);

// The end of a scan: file closed, error signal, "Record not found...Press any key" (with the
// total of an in-string scan when it is not 0), one key, main-menu entry.
[[noreturn]] void end_of_scan(App& app, ScanKind kind);

// Runs a scan over the open record file until it ends.
[[noreturn]] void run_scan(App& app, ScanKind kind);

}  // namespace recordia
