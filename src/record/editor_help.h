// The help box of the line editor (F1 while a line is edited), over rows 14 to 20.
#pragma once

#include "core/app.h"

namespace recordia {

// Draws the help box over rows 14 to 20, waits for one key (which is used up and not used
// further), then blanks rows 14 to 20 in the normal colours. The cursor comes back to where it
// stood, shown. The caller redraws whatever of its own lay on those rows.
void show_editor_help(Ui ui);

}  // namespace recordia
