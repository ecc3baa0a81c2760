// The in-string scan: every record whose fields hold the search names, forward or backward,
// with the special commands and the unverified replacement applied on the way.
#pragma once

#include "search/scan_cursor.h"
#include "shell/core/app.h"

namespace recordia {

// Sets up the finder of an in-string scan for the search in the state.
void prepare_in_string_scan(const State& state, ScanCursor& cursor);

// The in-string scan: runs its passes until a record is found and returns its number with the
// working record filled, or returns 0 at the end of the file. It applies the special commands
// and the unverified replacement to the records it passes, and may stop on a key (ToMainMenu).
long in_string_find_next(App& app, ScanCursor& cursor);

}  // namespace recordia
