// Saving the working record from the record screen.
#pragma once

#include "shell/core/app.h"

namespace recordia {

// Writes the working record: in display mode as the displayed record (the record file is left
// open); in add mode as a new record the first time (append record, then the record added
// flag is 1) and as record N - 1 after that (the file is closed again). Raises BasicError
// when the file cannot be written.
void save_record(App& app);

}  // namespace recordia
