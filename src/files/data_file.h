// A data file: its record file (the current file name, no extension) with its setup file
// (".DAT"), field-name file (".FLD") and count file (".CNT").
#pragma once

#include "shell/core/app.h"

namespace recordia {

// Loads the data file named by the current file name: settings, field names and the record
// count (counted from the record file when the count file cannot be read). Raises
// BasicError on failure. When the record file holds more complete records than the count
// file says, the record file's number is taken and the count file rewritten, so that an
// append never overwrites a stored record.
void load_data_file(App& app);

// The file-name prompt of Get New File and of start-up without a name; loads the chosen data
// file. Esc at the first prompt leaves the current file name unchanged (ToMainMenu).
void ask_for_data_file(App& app);

// Appends the working record as record next_record_number, advances the next record number
// and rewrites the count file. Raises BasicError; when the record cannot be written, the
// next record number is unchanged.
void append_record(App& app);

}  // namespace recordia
