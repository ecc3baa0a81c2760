// Add Record: the record screen in add mode. Ends at the main-menu entry.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// Empties the working record for each new record, runs the edit pass and the add-mode
// command wait (save, new record, print), until Esc (in a line or at the command wait) or a
// print command that ends the command returns Next::main_menu.
//
// Reads: what draw_record_screen and edit_pass read; state.current_file_name (saving).
// CHANGES: state.working_fields; state.add_mode_flag (1); state.record_added_flag (0 for a
// new record, 1 once saved); what edit_pass and save_record change.
Next add_record(App& app);

}  // namespace recordia
