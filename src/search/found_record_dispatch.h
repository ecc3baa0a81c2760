// The found-record dispatch: what a scan does with each record it finds.
#pragma once

#include "search/scan_cursor.h"
#include "shell/core/app.h"

namespace recordia {

// Hands a found record to the found-record action: shows it (and applies the replacement the
// user asks for), prints it, or adds it to the total. Returns for the scan to go on; a key
// after a printed record ends the search at the main-menu entry.
void dispatch_found_record(App& app, ScanCursor& cursor, long record);

}  // namespace recordia
