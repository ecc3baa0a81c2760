// The notices of the printouts made since the main menu was last drawn (a job held on a
// stopped queue, a label sheet that could not be used, labels printed small, a print log that
// could not be written), shown on the main menu under its items, in rows 18 to 21 that the
// menu leaves blank, so that what the print log says is on the screen too.
#pragma once

#include "core/app.h"

namespace recordia {

// Takes the notices kept (platform/print_job_notes.h) and writes them in the normal colours
// from row 18, column 2, one a row and each cut to 78 columns; past four, the fourth row says
// how many more the print log holds. Writes nothing when there are none.
void draw_printout_notices(App& app);

}  // namespace recordia
