// The undo key, Alt-U, on the main menu and the record screen: takes back the newest step of
// the data file's history that is not taken back yet (as `recordia --undo NAME` does), says on
// row 25 what it took back, and goes to the main menu once a key is pressed.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// Takes back the newest step and shows one line about it (or why nothing was taken back).
// Raises BasicError for a failed file operation (the main error handler reports it).
Next undo_last_step(Ui ui, DataFile& data_file);

}  // namespace recordia
