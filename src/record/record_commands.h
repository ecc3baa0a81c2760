// The commands of a shown record that bypass the edit pass: the two-letter print commands
// with their return rule, swap fields, rotate fields, copy displayed record and the help page
// of the shown record.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// Where the record screen goes on after a print command.
enum class PrintReturn {
  SavePrompt,   // the save prompt again from its first step
  DisplayWait,  // the display command wait, nothing redrawn
  AddModeWait,  // the add-mode command wait, nothing redrawn
  MainMenu,     // the command is over: the main-menu entry
};

// P was pressed: waits up to 3 whole seconds for the second key, prints the working record
// with that print operation (normal colours set first) or gives the error signal for a key
// that names none, and returns where the record screen goes on (print-after-edit flag, search
// result flag, add mode flag, requested record number, in that order). Returns MainMenu when
// no rule fits, and after the error signal when no key came in time. Printer faults raise
// BasicError.
//
// Reads: state.print_after_edit_flag, state.search_result_flag, state.add_mode_flag,
// state.requested_record_number (the return rule); what print_with_layout_key reads.
// CHANGES: what print_with_layout_key changes.
PrintReturn print_command(Ui ui, PrinterPort& printer, State& state);

// The swap box: two field digits 1 to 6, then the two working fields are exchanged. Esc
// leaves the fields as they are. The caller draws the record screen afterwards.
// CHANGES: state.working_fields.
void swap_fields(Ui ui, State& state);

// Working fields 2 to 5 move down one line and field 5 goes to line 2.
// CHANGES: state.working_fields.
void rotate_fields(State& state);

// Alt-C was pressed: closes the record file and waits up to 3 whole seconds for Alt-O, which
// appends the working record as a new record (BasicError when that fails). Always returns
// Next::main_menu; any other key or none in time beeps first.
//
// Reads: state.working_fields; state.current_file_name and state.next_record_number (the
// append). CHANGES: state.next_record_number (one up after the append).
Next copy_displayed_record(Ui ui, DataFile& data_file, State& state);

// The help page of the shown record over rows 15 to 24; after a key the lower screen is
// restored with the print legend and the display command legend (without "[SPACE]  Search").
void displayed_record_help(Ui ui);

}  // namespace recordia
