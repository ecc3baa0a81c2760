// The #10 window envelope insert: two inserts share one 66-line page, cut apart along the
// dashed rule. The page counter (inserts on page) goes 0 -> 1 -> 0 as inserts are printed;
// the main-menu entry completes a half-used page.
#pragma once

#include "core/state.h"
#include "platform/printer_port.h"

namespace recordia {

// Prints fields 1 to 5 of the working record as one insert: 26 lines for the first insert
// of a page (which starts with the dashed rule), 40 for the second (which ends the page).
// Changes inserts on page once the insert has been sent (a refused insert leaves it
// unchanged); flushes the port; raises BasicError when the printer fails.
//
// REQUIRES: state.inserts_on_page is 0 or 1.
// Reads: state.working_fields; state.dashed_rule; state.inserts_on_page.
// CHANGES: state.inserts_on_page (1 after the first insert of a page, 0 after the second).
void print_insert(PrinterPort& port, State& state);

// When one insert of the page has been printed, feeds the remaining 40 lines. The counter is
// set to 0 before the feed is sent, so a failing printer is reported once and the next
// call does not feed again. Raises BasicError when the printer fails.
// Reads and changes: state.inserts_on_page.
void complete_insert_page(PrinterPort& port, State& state);

}  // namespace recordia
