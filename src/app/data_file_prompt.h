// Opening a data file from the screens: the file-name prompt of Get New File and start-up,
// the message for a data file another program holds, and the counting message.
#pragma once

#include <string>

#include "core/app.h"

namespace recordia {

// Makes the data file `name` current: takes its lock (keeping the one held when it is the same
// data file), which checks the name and opens or creates the record file before anything else
// is written, then loads it (DataFile::load, read-write, with "Loading and Counting
// Records..." on the screen when the records have to be counted).
// - Another program holds the lock: "Data file NAME is in use by another program. Press any
//   key" on row 25 with the error signal, one key, then returns false; the current file name
//   and the lock held stay as they were, and nothing of NAME is read or written.
// - The name is bad (64) or the record file cannot be opened: the name becomes the current
//   file name all the same with no record count (next record number 0, so no append can
//   land anywhere), the previous lock is given up, and the BasicError passes on.
// - The data file cannot be loaded (a damaged or planted file, a failed write): the files of
//   it that this opening created are removed again (the record file only while empty, and
//   then its lock is given up), the next record number is 0, and the BasicError passes on.
//
// Returns true once the data file is loaded.
//
// CHANGES: state.current_file_name; state.next_record_number; what DataFile::load changes;
// app.data_file.lock.
bool open_data_file(App& app, const std::string& name);

// Loads the current data file, whose lock the program holds (DataFile::load, read-write),
// with "Loading and Counting Records..." on the screen, in the colours in force, while the
// records are counted. Raises BasicError.
void load_data_file(Ui ui, DataFile& data_file);

// The file-name prompt of Get New File and of start-up without a name; opens the chosen data
// file (open_data_file). Returns when that is done or given up; the main-menu entry comes
// next. Esc at the first prompt leaves the current file name unchanged. An empty first answer
// empties the current file name while the files are listed and the second prompt asks; Esc
// there, or no file to list (53), leaves it empty and gives up the previous data file's lock.
//
// CHANGES: what open_data_file changes; state.current_file_name (empty while the files are
// listed).
void ask_for_data_file(App& app);

}  // namespace recordia
