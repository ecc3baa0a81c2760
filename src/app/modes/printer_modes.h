// The command-line modes about the printer itself: --printers lists the print system's
// queues, --print-test prints one test page through the configured destination and says
// exactly what happened.
#pragma once

#include <string>

#include "platform/printer_port.h"

namespace recordia {

// --printers: one line per queue of the print server (name, default mark, state, default
// media, whether it is sent PDF or the printer's own codes, and the reason a stopped or
// rejecting queue was given) on stdout. Returns 0, or 1
// with a message on stderr when the server cannot be reached.
int printers_mode();

// The test page: a heading, the destination, a ruler of 80 columns and the printable
// characters, on one 66-line page.
void print_test_page(PrinterPort& port, const std::string& destination);

// --print-test: prints the test page through RECORDIA_PRINTER (and RECORDIA_LABEL_SHEET) and
// tells on stdout where it went and how it ended, with the destination's own words and the
// print log's path. Returns 0 when printed, 1 when the printout failed, 2 for a setting that
// names no destination.
int print_test_mode();

}  // namespace recordia
