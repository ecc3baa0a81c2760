// Saving the working record from the record screen.
#pragma once

#include "core/app.h"

namespace recordia {

// Writes the working record: in display mode as the displayed record (the record file is left
// open); in add mode as a new record the first time (append record, then the record added
// flag is 1) and as record N - 1 after that (the file is closed again). Raises BasicError
// when the file cannot be written.
//
// REQUIRES: state.add_mode_flag, state.record_added_flag; state.current_file_name;
// state.working_fields; state.displayed_record_number (display mode);
// state.next_record_number (add mode).
// CHANGES: state.record_added_flag (1 in add mode); state.next_record_number (the first save
// in add mode, append_record).
void save_record(App& app);

}  // namespace recordia
