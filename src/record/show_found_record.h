// Display mode of the record screen, as a scan uses it.
#pragma once

#include "core/app.h"

namespace recordia {

// What the user chose on the record screen, for the scan that found the record.
enum class FoundRecordChoice {
  ContinueSearch,       // SPACE, or the answer N to "Replace ? (Y/N)"
  ReplaceThenContinue,  // the answer Y: apply the replace step to the shown record, then continue
  OpenAtExactRecord,    // PgUp or PgDn: requested_record_number holds the record to show
};

// Shows the working record (the caller has filled it, set displayed_record_number, left the
// add mode flag at 0) and runs the display command wait with its edit, save, delete and
// print commands until the user continues the scan or pages. Esc, the delete time-out and
// copy end at the main-menu entry (ToMainMenu). The record file may be closed on return; the
// caller reopens it as needed. The stack stays flat: Esc from a line edit is caught inside.
//
// REQUIRES: state.working_fields, state.displayed_record_number (the record shown);
// state.replace_verify_flag (the "Replace ? (Y/N)" question); state.requested_record_number
// (0 while a scan runs, else the record paged to).
// CHANGES: state.requested_record_number (the record PgUp or PgDn asks for);
// state.print_after_edit_flag; state.working_fields; what edit_pass, save_record and the
// print command change.
FoundRecordChoice show_found_record(App& app);

}  // namespace recordia
