// Display mode of the record screen, as a scan uses it.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// Shows the working record (the caller has filled it, set displayed_record_number, left the
// add mode flag at 0) and runs the display command wait with its edit, save, delete and
// print commands until the user leaves the record screen, and returns what comes next:
// Next::continue_search (SPACE, or the answer N to "Replace ? (Y/N)"),
// Next::replace_then_continue (the answer Y: the replace step on the shown record, then the
// scan goes on), Next::page_to_record(n) (PgUp or PgDn: record n is to be shown) or
// Next::main_menu (Esc, the delete time-out, copy, a print command that ends the
// command). The record file may be closed on return; the caller reopens it as needed. Esc in
// a line of the edit pass shows the record again; the stack stays flat.
//
// Reads: state.working_fields, state.displayed_record_number (the record shown);
// state.replace_verify_flag (the "Replace ? (Y/N)" question); state.requested_record_number
// (0 while a scan runs, else the record paged to).
// CHANGES: state.print_after_edit_flag; state.working_fields; what edit_pass, save_record and the
// print command change.
Next show_found_record(App& app);

}  // namespace recordia
