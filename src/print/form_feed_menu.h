// The form feed menu drawn over the main menu. Returns when Esc erases it (back to the main
// menu's key wait).
#pragma once

#include "core/app.h"

namespace recordia {

// Draws the menu and waits: keys 1 to 6 advance the paper 66, 18, 9, 8 or 6 lines, or print
// one blank line, each as one printout, and the menu waits again; other keys give the error
// signal; Esc erases the menu and returns. Printer faults raise BasicError.
void form_feed_menu(Ui ui, PrinterPort& printer, State& state);

}  // namespace recordia
