// The end of a scan: "Record not found...Press any key" and the main-menu entry.
#pragma once

#include "core/app.h"
#include "core/next.h"
#include "search/scan_cursor.h"

namespace recordia {

// The end of a scan: file closed, error signal, "Record not found...Press any key" (with the
// total of an in-string scan when it is not 0, and after a replacement without asking the
// number of records it changed on row 14), one key; returns Next::main_menu.
//
// Reads: state.field_1_total; state.replace_mode_flag, state.replace_verify_flag,
// state.records_changed_by_replace.
Next end_of_scan(Ui ui, DataFile& data_file, const State& state, ScanKind kind);

}  // namespace recordia
