// Saving the working record from the record screen.
#pragma once

#include "core/app.h"

namespace recordia {

// Writes the working record: in display mode as the displayed record (the record file is left
// open); in add mode as a new record the first time (append record, then the record added
// flag is 1) and as record N - 1 after that (the file is closed again). Raises BasicError
// when the file cannot be written.
//
// Reads: state.add_mode_flag, state.record_added_flag; state.current_file_name;
// state.working_fields; state.displayed_record_number (display mode);
// state.next_record_number (add mode).
// CHANGES: state.record_added_flag (1 in add mode); state.next_record_number (the first save
// in add mode, append_record).
void save_record(DataFile& data_file, State& state);

// Saves as save_record does; a save that fails before the record was kept (a full disk, a
// write error) is reported on row 25 instead of being handed to the main error handler, which
// would leave the record screen and lose what was typed: the error signal, row 25 flashes,
// "Error nn . Not saved: press any key, then S to save again", one key, row 25 blanked. The
// working record, the record added flag and the next record number are as before the save, and
// a save tried again writes the same record number, so nothing is saved twice. Returns false
// then, true after a save. A new record written whose count file could not be
// (CountNotWritten) raises as save_record does: the record is kept.
bool save_record_or_report(Ui ui, DataFile& data_file, State& state);

}  // namespace recordia
