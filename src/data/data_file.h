// A data file: its record file (the current file name, no extension) with its setup file
// (".DAT"), field-name file (".FLD") and count file (".CNT").
#pragma once

#include <string>

#include "core/app.h"

namespace recordia {

// Makes the data file `name` current: takes its lock (keeping the one held when it is the same
// data file), which checks the name and opens or creates the record file before anything else
// is written, then loads it (load_data_file).
// - Another program holds the lock: "Data file NAME is in use by another program. Press any
//   key" on row 25 with the error signal, one key, then ToMainMenu; the current file name and
//   the lock held stay as they were, and nothing of NAME is read or written.
// - The name is bad (64) or the record file cannot be opened: the name becomes the current
//   file name all the same with no record count (next record number 0, so no append can
//   land anywhere), the previous lock is given up, and the BasicError passes on.
//
// CHANGES: state.current_file_name; state.next_record_number; what load_data_file changes;
// app.data_file_lock.
void open_data_file(App& app, const std::string& name);

// Loads the current data file, whose lock the program holds: settings, field names and the
// record count. The count file is checked against the record file and rewritten whenever it
// says other than the complete records plus one (missing, damaged, behind or ahead), so an
// append always lands right after the last complete record. Raises BasicError on failure.
//
// REQUIRES: state.current_file_name (empty: BasicError{64}).
// CHANGES: the settings (load_settings), the field names and captions (read_field_name_file),
// state.next_record_number.
void load_data_file(App& app);

// The file-name prompt of Get New File and of start-up without a name; opens the chosen data
// file (open_data_file). Esc at the first prompt leaves the current file name unchanged
// (ToMainMenu). An empty first answer empties the current file name while the files are
// listed and the second prompt asks; Esc there, or no file to list (53), leaves it empty and
// gives up the previous data file's lock.
//
// CHANGES: what open_data_file changes; state.current_file_name (empty while the files are
// listed).
void ask_for_data_file(App& app);

// Appends the working record as record next_record_number, advances the next record number
// and rewrites the count file. Raises BasicError; when the record cannot be written, the
// next record number is unchanged and the record file keeps its length.
//
// REQUIRES: state.current_file_name (empty: BasicError{64}); state.working_fields.
// CHANGES: state.next_record_number (one up once the record is written).
void append_record(App& app);

}  // namespace recordia
