// The print-command legend of the record screen: the two-letter print commands in two blocks
// over rows 15 to 24, columns 21 to 79, and " F1 Help ".
#pragma once

#include "core/app.h"

namespace recordia {

// Draws the legend; ends in the normal colours.
void draw_print_legend(Ui ui);

}  // namespace recordia
