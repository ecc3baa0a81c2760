// The notices of the printouts made since the main menu was last drawn (a job held on a
// stopped queue, a label sheet that could not be used, labels printed small, a print log that
// could not be written), shown on the main menu under its items, in rows 18 to 21 that the
// menu leaves blank, so that what the print log says is on the screen too.
#pragma once

#include "core/app.h"

namespace recordia {

// Takes the notices kept (platform/print_job_notes.h) and writes them in the normal colours
// from row 18, column 2, each in as many rows of 78 columns as it needs (broken at blanks);
// when they need more than the four rows, the last row says how many were left out. Writes
// nothing when there are none.
void draw_printout_notices(Ui ui);

}  // namespace recordia
