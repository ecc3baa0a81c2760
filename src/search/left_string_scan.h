// The left-string scan: every record with a field that begins with the search name.
#pragma once

#include "search/scan_cursor.h"
#include "shell/core/app.h"

namespace recordia {

// The left-string scan: runs its passes until a record is found and returns its number with
// the working record filled, or 0 at the end of the file. May stop on a key (ToMainMenu).
long left_string_find_next(App& app, ScanCursor& cursor);

}  // namespace recordia
