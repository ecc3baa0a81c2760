// The loop of a running search: opens the record file, asks its scan for the next found
// record and hands it to the found-record action until the scan ends. "Continue search" is the
// next pass of the loop, so the stack stays flat however many records are shown.
#pragma once

#include "search/scan_cursor.h"
#include "shell/core/app.h"

namespace recordia {

// Opens the record file of the current file name; for a backward in-string scan the backward
// search position becomes the record count. Raises BasicError.
void open_record_file_for_scan(App& app, ScanKind kind);

// The stop test between records: when a key was pressed (it is used up) the record file is
// closed and the search ends at the main-menu entry.
void stop_scan_on_key(App& app);

// Runs a scan over the open record file until it ends.
[[noreturn]] void run_scan(App& app, ScanKind kind);

}  // namespace recordia
